/*
 * Builds a tag from a C string and renders the kind it holds as text; a null pointer leaves the
 * tag unset, and an unset tag renders as an empty string.
 */
#include "engine/tween/TweenId.h"

#include <sstream>

namespace engine {

TweenId::TweenId(const char* text)
{
    if (text)
        value_ = std::string(text);
}

std::string TweenId::ToString() const
{
    if (auto* number = std::get_if<int64_t>(&value_))
        return std::to_string(*number);
    if (auto* text = std::get_if<std::string>(&value_))
        return *text;
    if (auto* identity = std::get_if<const void*>(&value_)) {
        std::ostringstream out;
        out << *identity;
        return out.str();
    }
    return {};
}

} // namespace engine
