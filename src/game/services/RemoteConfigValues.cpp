/*
 * Reads a settings document into a map of texts and turns single texts into numbers. ReadDocument
 * is all or nothing, while the number readers report no error: they answer 0 or leave out the
 * array part. All three trim the text, drop a plus and then demand that from_chars uses up
 * everything that is left. No state is kept between calls.
 */
#include "game/services/RemoteConfigValues.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

std::string_view Trim(std::string_view text)
{
    // A fixed list, so the result does not depend on the locale as std::isspace does.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes no leading '+', which the settings may carry.
std::string_view DropPlus(std::string_view text)
{
    // "+5" becomes "5", but "+-5" stays whole and is rejected later instead of being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<RemoteConfigValues::Map> RemoteConfigValues::ReadDocument(std::string_view text, std::string* why)
{
    auto refuse = [why](const char* reason) -> std::optional<Map> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (text.size() > kMaxDocumentBytes)
        return refuse("larger than 1 MB");
    // The last argument turns exceptions off: malformed input comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded())
        return refuse("not JSON");
    if (!parsed.is_object())
        return refuse("not a JSON object");
    Map values;
    // A null, an array or a nested object refuses the whole document, including the members
    // already read.
    for (auto& [key, value] : parsed.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean())
            values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            values[key] = value.dump(); // integers as digits, the rest in shortest form with a point
        else
            return refuse("a member is not a string, number or boolean");
    }
    return values;
}

int32_t RemoteConfigValues::ReadInt(std::string_view text)
{
    text = DropPlus(Trim(text));
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" leaves end short of the text
    // and gives 0. So does "2147483648", one past the range. A caller cannot tell these from a
    // real "0".
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return 0;
    return value;
}

float RemoteConfigValues::ReadFloat(std::string_view text)
{
    text = DropPlus(Trim(text));
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which the isfinite test turns into 0; "1e3" is read
    // as 1000.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return 0;
    return value;
}

std::vector<int32_t> RemoteConfigValues::ReadIntArray(std::string_view text)
{
    std::vector<int32_t> numbers;
    while (true) {
        size_t comma = text.find(',');
        // Without a comma, find gives npos and substr takes all the remaining text as the last
        // part.
        std::string_view part = DropPlus(Trim(text.substr(0, comma)));
        int32_t value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // "1, x,+3," gives 1 and 3: x is no number, and the empty part after the last comma is
        // skipped.
        if (!part.empty() && error == std::errc() && end == part.data() + part.size())
            numbers.push_back(value);
        if (comma == std::string_view::npos)
            return numbers;
        text.remove_prefix(comma + 1);
    }
}
