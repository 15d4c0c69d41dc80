#pragma once
// The saved table's 65 entries of a won game: the 52 cards on the four
// foundations, ace to king, and the 13 stacks naming their first cards.
#include "game/datas/PokerIndex.h"

#include <vector>

inline std::vector<PokerIndex> WonFoundations()
{
    std::vector<PokerIndex> list;
    for (int slot = 0; slot < 52; ++slot) {
        int pile = slot / 13, k = slot % 13;
        list.push_back({slot, pile, k == 12 ? 52 : slot + 1, k == 0 ? 52 : slot - 1, true});
    }
    for (int stack = 0; stack < 13; ++stack)
        list.push_back({0, 0, stack < 4 ? stack * 13 : 52, 0, false});
    return list;
}
