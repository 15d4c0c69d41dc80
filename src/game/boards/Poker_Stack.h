#pragma once
// One of the table's 13 places: 0-3 foundations, 4 waste, 5 stock, 6-12 piles.
#include "engine/core/ComponentRegistry.h"
#include "game/boards/Card.h"

namespace engine {
class Image;
}

class Poker_Stack : public Card {
    ENGINE_COMPONENT(Poker_Stack)
public:
    // Sets the stack index; the foundations and piles show their empty-place sprites.
    void SetIndex(int index);
};
