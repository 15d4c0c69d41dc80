/*
 * Applies the rules to 13 stacks held as vectors, where the back of a vector is the top card. Deal
 * fills them, CanMove combines the pick-up and placement rules, and Move repeats that check before
 * it changes anything. As long as stacks is changed only by Deal, Move, Draw and Recycle, the
 * face-up cards of a tableau pile form a run, which is why CanMove need not test the cards lying
 * on the moved one.
 */
#include "game/rules/KlondikeTable.h"

#include "game/rules/KlondikeCard.h"

KlondikeTable KlondikeTable::Deal(std::span<const int> deal)
{
    KlondikeTable table;
    if (deal.size() < static_cast<size_t>(KlondikeCard::kCount))
        return table;
    for (int slot = 0; slot < KlondikeRules::kStockSlots; ++slot)
        table.stacks[KlondikeStacks::kStock].push_back({deal[slot], false});
    // The tableau takes slots from the top of the stock down, one pile at a time.
    for (int slot = KlondikeCard::kCount - 1; slot >= KlondikeRules::kStockSlots; --slot)
        table.stacks[KlondikeRules::DealStackOfSlot(slot)].push_back({deal[slot], KlondikeRules::IsDealtFaceUp(slot)});
    return table;
}

int KlondikeTable::TopCard(int stack) const
{
    const std::vector<TableCard>& cards = stacks.at(stack);
    return cards.empty() ? KlondikeCard::kNone : cards.back().card;
}

bool KlondikeTable::CanMove(int from, int position, int to) const
{
    // Checked first, because the plain [] below does not check its index. Move also relies on from
    // != to: it inserts into one vector from iterators of another.
    if (!KlondikeStacks::IsStack(from) || !KlondikeStacks::IsStack(to) || from == to)
        return false;
    const std::vector<TableCard>& source = stacks[from];
    if (position < 0 || position >= static_cast<int>(source.size()))
        return false;
    const TableCard& moving = source[position];
    int cardsOnIt = static_cast<int>(source.size()) - position - 1;
    if (!KlondikeRules::CanPickUp(KlondikeStacks::KindOf(from), moving.faceUp, cardsOnIt == 0))
        return false;
    return KlondikeRules::CanPlace(KlondikeStacks::KindOf(to), moving.card, TopCard(to), cardsOnIt);
}

std::optional<MoveFacts> KlondikeTable::Move(int from, int position, int to)
{
    if (!CanMove(from, position, to))
        return std::nullopt;
    // The facts are collected before the cards leave, while position still points at the moved
    // card.
    std::vector<TableCard>& source = stacks[from];
    MoveFacts facts;
    facts.from = KlondikeStacks::KindOf(from);
    facts.to = KlondikeStacks::KindOf(to);
    facts.cardIsKing = KlondikeCard::Rank(source[position].card) == KlondikeCard::kKing;
    if (position == 0)
        facts.under = CardUnder::Stack;
    else
        facts.under = source[position - 1].faceUp ? CardUnder::FaceUpCard : CardUnder::FaceDownCard;

    stacks[to].insert(stacks[to].end(), source.begin() + position, source.end());
    source.erase(source.begin() + position, source.end());
    // FaceDownCard implies position > 0, so source still has a card to turn. facts keeps the old
    // state, from which RelinkPoints gives the 5 points.
    if (facts.under == CardUnder::FaceDownCard && facts.from != PileKind::Waste)
        source.back().faceUp = true;
    return facts;
}

int KlondikeTable::Draw(Draw_Card_Type drawType)
{
    std::vector<TableCard>& stock = stacks[KlondikeStacks::kStock];
    std::vector<TableCard>& waste = stacks[KlondikeStacks::kWaste];
    int count = KlondikeRules::DrawCount(drawType, static_cast<int>(stock.size()));
    for (int i = 0; i < count; ++i) {
        // One card at a time, so the order reverses: with A, B, C on the stock, C on top, the
        // waste receives C, B, A and ends with A on top.
        TableCard card = stock.back();
        stock.pop_back();
        card.faceUp = true;
        waste.push_back(card);
    }
    return count;
}

void KlondikeTable::Recycle()
{
    std::vector<TableCard>& stock = stacks[KlondikeStacks::kStock];
    std::vector<TableCard>& waste = stacks[KlondikeStacks::kWaste];
    // Popping from the top undoes the reversal made by Draw. Cards still in the stock would end up
    // under the recycled ones, hence the need for an empty stock.
    while (!waste.empty()) {
        TableCard card = waste.back();
        waste.pop_back();
        card.faceUp = false;
        stock.push_back(card);
    }
}

bool KlondikeTable::IsWon() const
{
    int onFoundations = 0;
    for (int f = 0; f < KlondikeStacks::kFoundationCount; ++f)
        onFoundations += Count(KlondikeStacks::kFirstFoundation + f);
    // An empty table has 0 here and does not count as won.
    return onFoundations == KlondikeCard::kCount;
}

bool KlondikeTable::AllTableauFaceUp() const
{
    for (int p = 0; p < KlondikeStacks::kTableauCount; ++p) {
        // Stock and waste are not examined, and an empty pile passes.
        for (const TableCard& card : stacks[KlondikeStacks::kFirstTableau + p]) {
            if (!card.faceUp)
                return false;
        }
    }
    return true;
}
