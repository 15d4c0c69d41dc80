/*
 * Reads a line of 52 comma-separated card numbers and reports the first problem found. The text is
 * split and checked piece by piece, then the count, and last the range and repeats, so an accepted
 * deal holds each value from 0 to 51 once.
 */
#include "solver/DealParser.h"

#include <vector>

namespace solver {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

DealParseResult Fail(std::string message)
{
    DealParseResult r;
    r.error = std::move(message);
    return r;
}

} // namespace

DealParseResult ParseDeal(std::string_view line)
{
    // Trailing white space, such as a line end, is dropped; blanks elsewhere are refused as junk.
    line = TrimRight(line);
    if (line.empty())
        return Fail("empty line");
    std::vector<long> numbers;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = line.find(',', start);
        std::string_view piece =
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // A trailing comma ends up here too: "1,2," fails at position 3.
        if (piece.empty())
            return Fail("empty number at position " + std::to_string(numbers.size() + 1));
        for (char c : piece) {
            if (c < '0' || c > '9')
                return Fail("junk text \"" + std::string(piece.substr(0, 24)) + "\"");
        }
        // Bounds the value to 999, so the sum below cannot overflow; leading zeros within three
        // digits pass, as in 007.
        if (piece.size() > 3)
            return Fail("out of range " + std::string(piece.substr(0, 24)));
        long value = 0;
        for (char c : piece)
            value = value * 10 + (c - '0');
        numbers.push_back(value);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (numbers.size() < 52)
        return Fail("too few numbers (" + std::to_string(numbers.size()) + " of 52)");
    if (numbers.size() > 52)
        return Fail("too many numbers (" + std::to_string(numbers.size()) + " of 52)");
    DealParseResult r;
    bool seen[52] = {};
    for (int i = 0; i < 52; ++i) {
        long v = numbers[i];
        // Must come before the lookup in seen, which has 52 entries.
        if (v > 51)
            return Fail("out of range " + std::to_string(v));
        if (seen[v])
            return Fail("duplicate " + std::to_string(v));
        seen[v] = true;
        r.deal[i] = static_cast<std::uint8_t>(v);
    }
    r.ok = true;
    return r;
}

} // namespace solver
