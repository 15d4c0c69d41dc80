#pragma once
// One entry of the saved table: a card slot, or a stack.
#include "engine/store/JsonFields.h"

struct PokerIndex {
    int poker_index = 0;
    int poker_current_index = 0;
    // Card slots; 52 = none. A stack entry names its first card in poker_child_index.
    int poker_child_index = 0;
    int poker_parent_index = 0;
    bool is_face = false;

    bool operator==(const PokerIndex&) const = default;
};

ENGINE_JSON_FIELDS(PokerIndex, poker_index, poker_current_index, poker_child_index, poker_parent_index, is_face)
