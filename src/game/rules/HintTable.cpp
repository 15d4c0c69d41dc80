/*
 * Answers questions about a snapshot by scanning its stacks afresh on each call; nothing is
 * cached, so callers may change the stacks directly in between.
 */
#include "game/rules/HintTable.h"

#include "game/rules/KlondikeCard.h"

void HintTable::Clear()
{
    for (HintStack& stack : stacks)
        stack.Clear();
}

int HintTable::TopCard(int stack) const
{
    const HintStack& cards = stacks[stack];
    // kNone is 52, outside the card indices, so an empty stack cannot be mistaken for card 0, the
    // spade ace.
    return cards.Empty() ? KlondikeCard::kNone : cards.Top().card;
}

int HintTable::LowestFaceUpPosition(int stack) const
{
    const HintStack& cards = stacks[stack];
    for (int position = 0; position < cards.Count(); ++position) {
        if (cards[position].faceUp)
            return position;
    }
    return -1;
}

std::optional<CardPlace> HintTable::Find(int card) const
{
    for (int stack = 0; stack < KlondikeStacks::kCount; ++stack) {
        const HintStack& cards = stacks[stack];
        for (int position = 0; position < cards.Count(); ++position) {
            if (cards[position].card == card)
                return CardPlace{stack, position};
        }
    }
    return std::nullopt;
}

bool HintTable::AllOnFoundations() const
{
    // The foundations come before the waste in index order, so this covers all other stacks. An
    // entirely empty table passes too.
    for (int stack = KlondikeStacks::kWaste; stack < KlondikeStacks::kCount; ++stack) {
        if (!stacks[stack].Empty())
            return false;
    }
    return true;
}
