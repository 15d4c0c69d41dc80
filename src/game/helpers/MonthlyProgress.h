#pragma once
// The rules of a player's progress in one monthly event, on the record alone.
//
//   if (MonthlyProgress::EnterWonLevel(data, 16) == MonthlyProgress::Entered::Collected) ShowReward();
#include "game/datas/MonthlyActivityData.h"

#include <vector>

class MonthlyProgress {
public:
    enum class Entered {
        // No won level was waiting.
        Nothing,
        // The piece is removed; the puzzle goes on.
        Piece,
        // The piece was the puzzle's last: the next puzzle is current.
        Collected,
        // No level was waiting, but the puzzle was already whole and had not
        // been counted; the next puzzle is current without a reward.
        Counted,
    };

    // Enters `remain_level` into the won pieces of a puzzle of `pieces` pieces.
    static Entered EnterWonLevel(MonthlyActivityData& data, int pieces);
    // The record fits puzzles of these sides: the puzzle is one of them (or
    // one past the last, all collected) and every piece it names exists.
    static bool FitsPuzzles(const MonthlyActivityData& data, const std::vector<int>& puzzle_totals);
    static bool Holds(const MonthlyActivityData& data, int piece);
};
