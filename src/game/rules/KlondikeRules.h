#pragma once
// The Klondike rules, once for the table, the hints, the automatic finish,
// the booster and the solver. Pure functions over card indexes and plain
// facts; the caller reads those from its own links.
//
//   int top = TopCardOfPile(6);   // KlondikeCard::kNone when the pile is empty
//   if (KlondikeRules::CanPlace(PileKind::Tableau, card, top, cardsOnCard)) ...
//   KlondikeRules::CanPlaceOnFoundation(card, foundationTopOrNone);
#include "game/datas/GameEnums.h"
#include "game/rules/PileKind.h"

#include <span>
#include <vector>

struct TableCard {
    int card = 0;
    bool faceUp = false;

    bool operator==(const TableCard&) const = default;
};

class KlondikeRules {
public:
    // Slots 0 to 23 stay in the stock after the deal, 23 on top.
    static constexpr int kStockSlots = 24;
    // Recycles of the waste a three-card Vegas game allows.
    static constexpr int kVegasRecycles = 2;

    // An ace on an empty foundation, otherwise the next rank of the same suit.
    static bool CanPlaceOnFoundation(int card, int foundationTop);
    // A king on an empty pile, otherwise one rank lower in the other colour.
    static bool CanPlaceOnTableau(int card, int tableauTop);
    // Whether `card`, carrying `cardsOnCard` cards, may go onto a pile of
    // `target` whose top card is `targetTop` (KlondikeCard::kNone when empty).
    // Only a single card goes to a foundation; nothing is placed on the waste
    // or the stock (they change only by draws and recycles).
    static bool CanPlace(PileKind target, int card, int targetTop, int cardsOnCard);
    // Whether a card may be picked up. A tableau card comes with every card on it.
    static bool CanPickUp(PileKind from, bool faceUp, bool isTopCard);
    // Cards from bottom to top that form one movable tableau run: all face up,
    // each one rank lower than the card under it and of the other colour.
    static bool IsTableauRun(std::span<const TableCard> cards);

    static bool UsesVegasScoring(GameType type) { return type == GameType::Vegas_Game; }
    // Cards one tap on the stock turns over.
    static int DrawCount(Draw_Card_Type drawType, int stockCount);
    // The fan place (0 left, 1 middle, 2 right) each drawn card flies to, in
    // the order the cards leave the stock.
    static std::vector<int> DrawFanPlaces(Draw_Card_Type drawType, int stockCount, int wasteCount);
    // The fan place of the waste card at `position` (0 = bottom) of `count`,
    // at rest: the bottom card left, the top two (when not the bottom) right,
    // the rest hidden in the middle.
    static int WasteFanPlace(int position, int count);
    // Whether a tap on the empty stock's recycle button turns the waste back.
    // A one-card Vegas game never recycles; a three-card one while recycles are left.
    static bool CanRecycle(int stockCount, int wasteCount, GameType type, Draw_Card_Type drawType, int recyclesLeft);

    // The stack a card slot is dealt to: 5 (the stock) for 0 to 23, the piles
    // 6 to 12 for 51 down to 24 (51 to pile 6; 50 and 49 to pile 7; ...).
    static int DealStackOfSlot(int slot);
    // The last card dealt to each pile is face up: slots 51, 49, 46, 42, 37, 31, 24.
    static bool IsDealtFaceUp(int slot);
};
