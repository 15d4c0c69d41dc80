/*
 * Compares and trims names separated by "/", working on views of the caller's text without copying
 * it. Letter case is folded for A to Z only, so other bytes must match exactly. The views returned
 * are valid only while the text passed in is.
 */
#include "engine/assets/AssetNames.h"

#include <algorithm>

namespace engine {
namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

bool EndsWithSlashAnd(std::string_view text, std::string_view tail)
{
    // The extra one is for the slash; it also keeps start - 1 below from wrapping under zero.
    if (text.size() < tail.size() + 1)
        return false;
    size_t start = text.size() - tail.size();
    return text[start - 1] == '/' && EqualsIgnoreCase(text.substr(start), tail);
}

} // namespace

std::string_view LastPathPart(std::string_view path)
{
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsSameAssetName(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    if (!EqualsIgnoreCase(LastPathPart(a), LastPathPart(b)))
        return false;
    return EqualsIgnoreCase(a, b) || EndsWithSlashAnd(a, b) || EndsWithSlashAnd(b, a);
}

std::string_view WithoutExtension(std::string_view path)
{
    std::string_view last = LastPathPart(path);
    size_t dot = last.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return path;
    // For "templates/Poker.json" this keeps 20 - (10 - 5) = 15 characters, "templates/Poker". A
    // last part such as ".json" has its dot at 0 and is returned whole.
    return path.substr(0, path.size() - (last.size() - dot));
}

bool HasExtension(std::string_view path) { return WithoutExtension(path).size() != path.size(); }

} // namespace engine
