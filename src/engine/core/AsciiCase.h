#pragma once
// Letter case of ASCII text (names, codes, hosts), independent of the C locale.
#include <string>
#include <string_view>

namespace engine {

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

} // namespace engine
