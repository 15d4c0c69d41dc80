#pragma once
// The newest position of the game on the table that the solver proved
// winnable: how many undo steps the game had there, and its stacks.
#include "engine/store/JsonFields.h"

#include <vector>

struct WinnablePosition {
    int steps = 0;
    // The 13 stacks' cards, bottom first, and how many at the bottom of each lie face down.
    std::vector<std::vector<int>> stacks;
    std::vector<int> faceDown;

    bool operator==(const WinnablePosition&) const = default;
};

ENGINE_JSON_FIELDS(WinnablePosition, steps, stacks, faceDown)
