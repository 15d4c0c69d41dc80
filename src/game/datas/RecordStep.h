#pragma once
// One undo entry of the current game.
#include "engine/store/JsonFields.h"

struct RecordStep {
    // Card slot moved or turned first; 52 marks a recycle of the waste.
    int poker_index = 0;
    // Stack index the card left.
    int poker_move_old_index = 0;
    // False when the move turned up the card that lay under the moved one.
    bool old_parent_is_face = true;
    int FanPaiNumber = 0;

    bool operator==(const RecordStep&) const = default;
};

ENGINE_JSON_FIELDS(RecordStep, poker_index, poker_move_old_index, old_parent_is_face, FanPaiNumber)
