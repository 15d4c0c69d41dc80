#pragma once
// How content is named inside bundles and packaged resources.
//
//   IsSameAssetName("sprites/ui/DK.png", "dk.png")   // true: a short name finds a longer path
//   IsSameAssetName("sprites/xdk.png", "dk.png")     // false: the last part must match whole
//   WithoutExtension("templates/Poker.json")         // "templates/Poker"
//
// The rule: equal texts match; otherwise the last parts (after the final "/")
// must be equal ignoring case, and then either the whole texts are equal
// ignoring case or one ends with "/" followed by the other (ignoring case).
#include "engine/core/AsciiCase.h"

#include <string>
#include <string_view>

namespace engine {

bool IsSameAssetName(std::string_view a, std::string_view b);
// The part after the last "/".
std::string_view LastPathPart(std::string_view path);
// The path with the extension of its last part removed ("a.b/c" keeps its dot).
std::string_view WithoutExtension(std::string_view path);
// Whether the last part has an extension.
bool HasExtension(std::string_view path);

} // namespace engine
