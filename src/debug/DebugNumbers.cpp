/*
 * Turns typed text into a number or nothing. Both readers trim spaces and tabs, let
 * std::from_chars parse, and then require that it used the whole text and that the value lies
 * between low and high, both included.
 */
#include "debug/DebugNumbers.h"

#include <charconv>
#include <cmath>

namespace DebugNumbers {
namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<double> ReadNumber(std::string_view text, double low, double high)
{
    text = Trim(text);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The fixed format stops at the e of "1e3", so the end test refuses it; isfinite refuses "inf"
    // and "nan", which from_chars accepts.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<long long> ReadWhole(std::string_view text, long long low, long long high)
{
    text = Trim(text);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace DebugNumbers
