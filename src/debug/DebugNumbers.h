#pragma once
// What the console's number fields accept: the whole text a plain number
// (surrounding spaces allowed) inside the field's range; anything else, the
// empty text included, is refused and the field reset.
#include <optional>
#include <string_view>

namespace DebugNumbers {

std::optional<double> ReadNumber(std::string_view text, double low, double high);
// The same, for whole numbers only ("3.5" is refused).
std::optional<long long> ReadWhole(std::string_view text, long long low, long long high);

} // namespace DebugNumbers
