/*
 * Decides which Klondike placements, pick-ups, draws and recycles are legal, and where a dealt or
 * drawn card lands. Cards and pile tops come in as indexes, with KlondikeCard::kNone for an empty
 * pile, and nothing is stored between calls. CanPlace passes a request on to the foundation or
 * tableau test, and IsTableauRun uses the same descending comparison as the tableau test. The two
 * deal functions share one table of first slots, so stack and face-up state agree.
 */
#include "game/rules/KlondikeRules.h"

#include "game/rules/KlondikeCard.h"

#include <algorithm>

namespace {

bool IsEmpty(int top) { return top == KlondikeCard::kNone; }

bool StartsFoundation(int card) { return KlondikeCard::Rank(card) == KlondikeCard::kAce; }

bool FollowsOnFoundation(int card, int top)
{
    return KlondikeCard::Suit(card) == KlondikeCard::Suit(top) &&
           KlondikeCard::Rank(card) == KlondikeCard::Rank(top) + 1;
}

bool StartsPile(int card) { return KlondikeCard::Rank(card) == KlondikeCard::kKing; }

bool AlternatesDescending(int card, int top)
{
    // A red six fits a black seven: 6 + 1 == 7.
    return KlondikeCard::DiffersInColour(card, top) && KlondikeCard::Rank(card) + 1 == KlondikeCard::Rank(top);
}

// First card of pile 6 + k (k = 0..6) in the deal, counting slots down from 51.
constexpr int kFirstSlotOfPile[KlondikeStacks::kTableauCount] = {51, 50, 48, 45, 41, 36, 30};

} // namespace

bool KlondikeRules::CanPlaceOnFoundation(int card, int foundationTop)
{
    // Comes first, since the helpers take the rank and suit of whatever they are given.
    if (!KlondikeCard::IsCard(card))
        return false;
    return IsEmpty(foundationTop) ? StartsFoundation(card) : FollowsOnFoundation(card, foundationTop);
}

bool KlondikeRules::CanPlaceOnTableau(int card, int tableauTop)
{
    if (!KlondikeCard::IsCard(card))
        return false;
    return IsEmpty(tableauTop) ? StartsPile(card) : AlternatesDescending(card, tableauTop);
}

bool KlondikeRules::CanPlace(PileKind target, int card, int targetTop, int cardsOnCard)
{
    switch (target) {
    case PileKind::Foundation:
        return cardsOnCard == 0 && CanPlaceOnFoundation(card, targetTop);
    case PileKind::Tableau:
        // cardsOnCard is not looked at: only the lowest moving card has to fit, so the caller
        // answers for the order of the cards on it.
        return CanPlaceOnTableau(card, targetTop);
    case PileKind::Waste:
    case PileKind::Stock:
        return false;
    }
    return false;
}

bool KlondikeRules::CanPickUp(PileKind from, bool faceUp, bool isTopCard)
{
    switch (from) {
    case PileKind::Tableau:
        return faceUp;
    case PileKind::Foundation:
    case PileKind::Waste:
        return faceUp && isTopCard;
    case PileKind::Stock:
        return false;
    }
    return false;
}

bool KlondikeRules::IsTableauRun(std::span<const TableCard> cards)
{
    // An empty span passes, and so does a single face-up card of any rank.
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i].faceUp)
            return false;
        if (i > 0 && !AlternatesDescending(cards[i].card, cards[i - 1].card))
            return false;
    }
    return true;
}

int KlondikeRules::DrawCount(Draw_Card_Type drawType, int stockCount)
{
    switch (drawType) {
    case Draw_Card_Type::One_Card:
        return std::min(stockCount, 1);
    case Draw_Card_Type::Three_Card:
        return std::clamp(stockCount, 0, 3);
    }
    return 0;
}

std::vector<int> KlondikeRules::DrawFanPlaces(Draw_Card_Type drawType, int stockCount, int wasteCount)
{
    // Place of a single drawn card: 0 on an empty waste, 1 on one card, 2 from two cards up.
    int lastPlace = std::min(wasteCount, 2);
    switch (DrawCount(drawType, stockCount)) {
    case 1:
        return {lastPlace};
    case 2:
        // Two cards keep the fan's left place free only when the waste had cards.
        return wasteCount > 0 ? std::vector<int>{1, 2} : std::vector<int>{0, 1};
    case 3:
        return {0, 1, 2};
    default:
        return {};
    }
}

int KlondikeRules::WasteFanPlace(int position, int count)
{
    // Tested first because a lone card would otherwise fall through to place 2. With five cards
    // the places are 0, 1, 1, 2, 2.
    if (position == 0)
        return 0;
    if (position < count - 2)
        return 1;
    return 2;
}

bool KlondikeRules::CanRecycle(int stockCount, int wasteCount, GameType type, Draw_Card_Type drawType, int recyclesLeft)
{
    if (stockCount > 0 || wasteCount == 0)
        return false;
    if (!UsesVegasScoring(type))
        return true;
    return drawType == Draw_Card_Type::Three_Card && recyclesLeft > 0;
}

int KlondikeRules::DealStackOfSlot(int slot)
{
    if (slot < kStockSlots)
        return KlondikeStacks::kStock;
    // Walks from the last pile back, as its slots are the lowest. Slot 49 is above 48, the first
    // slot of k = 2, but not above 50, so it goes to pile 7.
    for (int k = KlondikeStacks::kTableauCount - 1; k >= 0; --k) {
        if (slot <= kFirstSlotOfPile[k])
            return KlondikeStacks::kFirstTableau + k;
    }
    return KlondikeStacks::kFirstTableau;
}

bool KlondikeRules::IsDealtFaceUp(int slot)
{
    // Keeps stock slots out, whose k would be -1 and index before the table.
    if (slot < kStockSlots || slot >= KlondikeCard::kCount)
        return false;
    int k = DealStackOfSlot(slot) - KlondikeStacks::kFirstTableau;
    // Pile k gets k + 1 cards; its last one is face up.
    return slot == kFirstSlotOfPile[k] - k;
}
