#pragma once
// Whether a saved table's links can be rebuilt: 65 entries, the 52 card
// indexes a permutation, and 13 proper chains that hold every card once.
// A record edited or damaged outside the app must not crash or hang the table.
#include "game/datas/PokerIndex.h"

#include <optional>
#include <string>
#include <vector>

class SavedTableCheck {
public:
    // What is wrong, or nothing when the list is sound.
    static std::optional<std::string> Problem(const std::vector<PokerIndex>& list);
};
