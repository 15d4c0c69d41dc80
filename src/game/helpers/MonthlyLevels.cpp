/*
 * Turns a list of puzzle sides into level counts and positions, and converts the deals stored at
 * those positions to and from text. A puzzle of side n has n x n levels, which follow those of the
 * puzzles before it, so resizing one entry shifts the levels of later puzzles.
 */
#include "game/helpers/MonthlyLevels.h"

#include "game/helpers/SolutionHelper.h"

size_t MonthlyLevels::TotalLevels(const std::vector<int>& puzzle_totals)
{
    size_t total = 0;
    for (int side : puzzle_totals)
        total += static_cast<size_t>(side) * static_cast<size_t>(side);
    return total;
}

int MonthlyLevels::LineNumber(const std::vector<int>& puzzle_totals, int puzzle_index)
{
    if (puzzle_index >= 0 && static_cast<size_t>(puzzle_index) < puzzle_totals.size() &&
        puzzle_totals[puzzle_index] > 0)
        return puzzle_totals[puzzle_index];
    if (!puzzle_totals.empty() && puzzle_totals.back() > 0)
        return puzzle_totals.back();
    return 4;
}

std::optional<size_t> MonthlyLevels::LevelIndex(const std::vector<int>& puzzle_totals, int puzzle_index, int play_level)
{
    if (puzzle_index < 0 || static_cast<size_t>(puzzle_index) >= puzzle_totals.size() || play_level < 1)
        return std::nullopt;
    // The raw entry is used here, not the fallback of LineNumber, so an index past the list has no
    // level even though PieceCount still gives it a size.
    const int side = puzzle_totals[puzzle_index];
    if (play_level > side * side)
        return std::nullopt;
    size_t index = 0;
    for (int q = 0; q < puzzle_index; ++q)
        index += static_cast<size_t>(puzzle_totals[q]) * static_cast<size_t>(puzzle_totals[q]);
    // For {4, 6, 8}, puzzle 2 and piece 3 this is 16 + 36 + 3 - 1 = 54; pieces count from 1, deals
    // from 0.
    return index + static_cast<size_t>(play_level) - 1;
}

std::optional<std::vector<std::vector<int>>> MonthlyLevels::ReadLevelList(std::string_view text, size_t levels)
{
    std::vector<std::vector<int>> deals;
    for (const std::string& line : SolutionHelper::SplitLines(text)) {
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        // A bad line discards the list rather than being skipped, since a gap would move later
        // deals to other levels.
        if (!SolutionHelper::IsDealLine(line))
            return std::nullopt;
        deals.push_back(SolutionHelper::SplitLevelSolution(line));
    }
    if (deals.size() < levels)
        return std::nullopt;
    return deals;
}

std::vector<std::string> MonthlyLevels::LevelLines(const std::vector<std::vector<int>>& deals)
{
    std::vector<std::string> lines;
    for (const auto& deal : deals) {
        std::string line;
        for (size_t i = 0; i < deal.size(); ++i)
            line += (i ? "," : "") + std::to_string(deal[i]);
        lines.push_back(std::move(line));
    }
    return lines;
}
