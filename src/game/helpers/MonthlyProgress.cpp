/*
 * Moves a progress record forward when a win is entered, and checks that a record suits a list of
 * puzzle sides. A win waits in remain_level until it joins level_completed; when that list is full
 * it is emptied and puzzle_index advances.
 */
#include "game/helpers/MonthlyProgress.h"

#include "game/helpers/MonthlyLevels.h"

#include <algorithm>

bool MonthlyProgress::Holds(const MonthlyActivityData& data, int piece)
{
    return std::find(data.level_completed.begin(), data.level_completed.end(), piece) != data.level_completed.end();
}

MonthlyProgress::Entered MonthlyProgress::EnterWonLevel(MonthlyActivityData& data, int pieces)
{
    const auto whole = [&] { return data.level_completed.size() >= static_cast<size_t>(pieces); };
    Entered entered = Entered::Nothing;
    if (data.remain_level <= 0) {
        if (!whole())
            return Entered::Nothing;
        entered = Entered::Counted;
    } else {
        // A piece already held is not added again: whole() compares only the list's length, so a
        // duplicate would complete the puzzle early.
        if (!Holds(data, data.remain_level))
            data.level_completed.push_back(data.remain_level);
        data.remain_level = 0;
        entered = whole() ? Entered::Collected : Entered::Piece;
    }
    if (entered != Entered::Piece) {
        data.level_completed.clear();
        ++data.puzzle_index;
    }
    return entered;
}

bool MonthlyProgress::FitsPuzzles(const MonthlyActivityData& data, const std::vector<int>& puzzle_totals)
{
    const int puzzles = static_cast<int>(puzzle_totals.size());
    if (data.puzzle_index < 0 || data.puzzle_index > puzzles)
        return false;
    // One past the last puzzle has 0 pieces, so such a record fits only with no completed pieces
    // and no positive play_level or remain_level.
    const int pieces = data.puzzle_index < puzzles ? MonthlyLevels::PieceCount(puzzle_totals, data.puzzle_index) : 0;
    const auto exists = [&](int piece) { return piece >= 1 && piece <= pieces; };
    if (!std::all_of(data.level_completed.begin(), data.level_completed.end(), exists))
        return false;
    return (data.play_level <= 0 || exists(data.play_level)) && (data.remain_level <= 0 || exists(data.remain_level));
}
