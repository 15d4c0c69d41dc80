#pragma once
// A Klondike table as plain data: 13 stacks of cards, bottom first, with the
// rules applied to it. For searches (hints, the automatic finish, the booster,
// the solver) and tests; the table screen keeps its own links and asks
// KlondikeRules directly.
//
//   KlondikeTable table = KlondikeTable::Deal(deal);        // 52 card indexes by slot
//   if (table.CanMove(10, 3, 0)) table.Move(10, 3, 0);      // stack, position, target
//   table.Draw(Draw_Card_Type::Three_Card);
#include "game/datas/GameEnums.h"
#include "game/rules/KlondikeRules.h"
#include "game/rules/KlondikeScoring.h"
#include "game/rules/PileKind.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

class KlondikeTable {
public:
    std::array<std::vector<TableCard>, KlondikeStacks::kCount> stacks;

    // Lays out a deal: element i goes to card slot i. Only the first 52 are
    // used; with fewer, the table is left empty.
    static KlondikeTable Deal(std::span<const int> deal);

    // The top card's index, or KlondikeCard::kNone when the stack is empty.
    int TopCard(int stack) const;
    int Count(int stack) const { return static_cast<int>(stacks.at(stack).size()); }

    // Whether the card at `position` of `from` (0 = bottom), with every card on
    // it, may go onto `to`.
    bool CanMove(int from, int position, int to) const;
    // Makes a legal move and turns up a face-down card it uncovers (not in the
    // waste). The facts give the move's score; absent when the move is illegal.
    std::optional<MoveFacts> Move(int from, int position, int to);

    // Turns one or three cards from the stock onto the waste; returns how many.
    int Draw(Draw_Card_Type drawType);
    // Turns the whole waste back into the stock, face down, the card drawn
    // first on top again. The caller checks KlondikeRules::CanRecycle first.
    void Recycle();

    // Every card on a foundation.
    bool IsWon() const;
    // No face-down card left on the tableau: the game can finish itself.
    bool AllTableauFaceUp() const;
};
