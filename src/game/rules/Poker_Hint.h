#pragma once
// One hint of the table: move a card (with the cards on it) to a stack, draw
// from the stock, or turn the waste back. Inside GameControl, whose member
// function Poker_Hint hides this name, write ::Poker_Hint.
#include "game/datas/GameEnums.h"

struct Poker_Hint {
    // Card slot (the table's card object) of the card to move; 0 for a draw or a recycle.
    int poker_index = 0;
    // Target stack of a move; 0 for a draw or a recycle.
    int poker_stack_index = 0;
    Hint_Type hint_type = Hint_Type::Normal_Hint;

    bool operator==(const Poker_Hint&) const = default;
};
