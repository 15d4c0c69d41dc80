#pragma once
// Standard Base64 (RFC 4648, "+/" alphabet, "=" padding) for the embedded
// files of content packages.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Corvane::CorvaneSprites::detail {

// Whitespace between groups is skipped, as line-wrapped encoders emit it.
// Any other character outside the alphabet, or a wrong length, gives nullopt.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

} // namespace Corvane::CorvaneSprites::detail
