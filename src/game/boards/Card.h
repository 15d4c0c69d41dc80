#pragma once
// The links every card object and stack place carry. Piles are chains:
// a stack's child_index names its bottom card, each card's child_index the
// card on it and parent_index the card under it (52 = none / the stack).
#include "engine/core/Component.h"

class Card : public engine::Component {
public:
    int index_at_list = 0;         // card slot of a card; stack index of a stack
    int child_index = 52;          // the card lying on this one; 52 = none
    int parent_index = 52;         // the card under this one; 52 = the stack itself
    int current_Stack_index_i = 0; // stack the card belongs to
};
