#pragma once
// The table as the hint searches, the automatic finish and the next-card
// search see it: 13 stacks by stack index (0 to 3 foundations, 4 waste,
// 5 stock, 6 to 12 piles), bottom first, each card with its slot. The table
// screen fills one from its links before it asks:
//
//   HintTable table;
//   for (int stack = 0; stack < KlondikeStacks::kCount; ++stack)
//       for (each card object c of that stack, bottom first)
//           table.stacks[stack].Push({c.index, c.index_at_list, c.isFace});
//   TableHints found = KlondikeHints::Hint_CC(table);
#include "game/rules/HintStack.h"
#include "game/rules/PileKind.h"

#include <array>
#include <optional>

// Where a card lies: its stack and its position there (0 = bottom).
struct CardPlace {
    int stack = 0;
    int position = 0;

    bool operator==(const CardPlace&) const = default;
};

class HintTable {
public:
    std::array<HintStack, KlondikeStacks::kCount> stacks{};

    void Clear();
    // The top card's identity, or KlondikeCard::kNone when the stack is empty.
    int TopCard(int stack) const;
    // The position of the first face-up card met walking up from the base,
    // or -1 when the stack has none.
    int LowestFaceUpPosition(int stack) const;
    // Where the card with this identity lies, if it is on the table.
    std::optional<CardPlace> Find(int card) const;
    const HintCard& At(CardPlace place) const { return stacks[place.stack][place.position]; }
    // The win test: nothing left outside the foundations.
    bool AllOnFoundations() const;
};
