#pragma once
// One move at the table, written "A>B" or "A>BxN" with stack numbers:
// 0..3 foundations, 4 waste, 5 stock, 6..12 the piles. "5>4" draws (one or
// three by the draw mode); "4>5" is the recycle button, which turns the waste
// back into the stock and, as at the table, draws again at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

struct TableMove {
    int from = 0;
    int to = 0;
    int count = 1;
    bool operator==(const TableMove&) const = default;
};

std::string FormatMove(const TableMove& move);
std::string FormatMoves(const std::vector<TableMove>& moves);
// Reads one move token; nullopt when it is not of the form above.
std::optional<TableMove> ParseMove(std::string_view token);

} // namespace solver
