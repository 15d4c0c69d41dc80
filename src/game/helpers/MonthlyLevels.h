#pragma once
// The levels of a monthly event: every piece of every puzzle is one level,
// numbered puzzle by puzzle in piece order, and the event's deals are kept
// one line per level in "play_levels_" + identifier + ".csv".
//
//   MonthlyLevels::LevelIndex({4, 6, 8}, 1, 1);   // 16: the first piece of the second puzzle
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MonthlyLevels {
public:
    static std::string FileName(std::string_view identifier)
    {
        return "play_levels_" + std::string(identifier) + ".csv";
    }
    // Pieces of all puzzles together.
    static size_t TotalLevels(const std::vector<int>& puzzle_totals);
    // The side of a puzzle: its entry, else the last entry, else 4.
    static int LineNumber(const std::vector<int>& puzzle_totals, int puzzle_index);
    static int PieceCount(const std::vector<int>& puzzle_totals, int puzzle_index)
    {
        const int side = LineNumber(puzzle_totals, puzzle_index);
        return side * side;
    }
    // The entry of piece `play_level` (from 1) of puzzle `puzzle_index` (from
    // 0); absent for a piece or puzzle that does not exist.
    static std::optional<size_t> LevelIndex(const std::vector<int>& puzzle_totals, int puzzle_index, int play_level);
    // A saved level list: every non-empty line a whole deal and at least
    // `levels` of them, else absent (the list is dealt again).
    static std::optional<std::vector<std::vector<int>>> ReadLevelList(std::string_view text, size_t levels);
    static std::vector<std::string> LevelLines(const std::vector<std::vector<int>>& deals);
};
