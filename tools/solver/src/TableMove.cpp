/*
 * Converts table moves to short text and back: "7>10" moves one card from place 7 to place 10, and
 * "7>10x3" moves three. FormatMoves joins moves with single spaces, while ParseMove takes one move
 * without spaces and returns nothing if any part is malformed.
 */
#include "solver/TableMove.h"

namespace solver {

namespace {

// Reads a decimal number of at most 2 digits from the front of `s`.
std::optional<int> TakeNumber(std::string_view& s)
{
    std::size_t n = 0;
    int value = 0;
    // Reads up to a third digit only to refuse it: "123" stops with n at 3 and fails, where a
    // limit of 2 would return 12 and leave the 3 behind.
    while (n < s.size() && n < 3 && s[n] >= '0' && s[n] <= '9') {
        value = value * 10 + (s[n] - '0');
        ++n;
    }
    if (n == 0 || n == 3)
        return std::nullopt;
    s.remove_prefix(n);
    return value;
}

} // namespace

std::string FormatMove(const TableMove& move)
{
    std::string out = std::to_string(move.from) + ">" + std::to_string(move.to);
    if (move.count > 1)
        out += "x" + std::to_string(move.count);
    return out;
}

std::string FormatMoves(const std::vector<TableMove>& moves)
{
    std::string out;
    out.reserve(moves.size() * 5);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i > 0)
            out += ' ';
        out += FormatMove(moves[i]);
    }
    return out;
}

std::optional<TableMove> ParseMove(std::string_view token)
{
    TableMove move;
    auto from = TakeNumber(token);
    if (!from || token.empty() || token.front() != '>')
        return std::nullopt;
    token.remove_prefix(1);
    auto to = TakeNumber(token);
    if (!to)
        return std::nullopt;
    move.from = *from;
    move.to = *to;
    if (!token.empty()) {
        if (token.front() != 'x')
            return std::nullopt;
        token.remove_prefix(1);
        auto count = TakeNumber(token);
        // The count must end the token and be at least 1.
        if (!count || !token.empty() || *count < 1)
            return std::nullopt;
        move.count = *count;
    }
    if (move.from > 12 || move.to > 12)
        return std::nullopt;
    return move;
}

} // namespace solver
