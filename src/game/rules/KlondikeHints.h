#pragma once
// The table's searches over a snapshot (HintTable): the hint searches, the
// useful-move test after a draw, the automatic finish's plan and the
// next-card search the forced finish and the booster share. Pure: the table
// screen shows ghosts, flies cards and scores; these only decide.
//
//   TableHints found = KlondikeHints::Hint_CC(table);
//   if (found.nothingOnTable) lightMagicControl->StartLightMagic();
//   if (auto draw = KlondikeHints::HintFanpaiQu(table, type, drawType, recyclesLeft))
//       found.hints.push_back(*draw);
//   for (const FoundationSend& send : KlondikeHints::PlanAutoWin(table).sends) ...
#include "game/datas/GameEnums.h"
#include "game/rules/HintTable.h"
#include "game/rules/Poker_Hint.h"

#include <optional>
#include <vector>

struct TableHints {
    std::vector<Poker_Hint> hints;
    // The table, waste included, offered no move: the booster should glow.
    bool nothingOnTable = false;
};

// One card of the automatic finish, in flight order.
struct FoundationSend {
    int slot = 0;
    int card = 0;
    // The stack the card leaves (it decides the points).
    int fromStack = 0;
    int foundation = 0;

    bool operator==(const FoundationSend&) const = default;
};

struct AutoWinPlan {
    std::vector<FoundationSend> sends;
    // Every card ends on a foundation.
    bool won = false;
};

// A card a foundation waits for, and where it lies now.
struct NextCard {
    int card = 0;
    int slot = 0;
    CardPlace place;
    bool faceUp = false;
    int foundation = 0;

    bool operator==(const NextCard&) const = default;
};

// The booster's card, and the face-down card its lift uncovers (to turn up
// then), if any.
struct BoosterChoice {
    NextCard next;
    std::optional<CardPlace> uncovers;

    bool operator==(const BoosterChoice&) const = default;
};

class KlondikeHints {
public:
    // The table search: tableau to foundation, runs and foundation cards onto
    // each pile, then the waste's top card; hints in the order to show them.
    static TableHints Hint_CC(const HintTable& table);
    // The stock search: a draw while the stock has cards; with an empty stock
    // a recycle when the waste holds at least two cards and the game still
    // allows one (`recyclesLeft` counts a three-card Vegas game's recycles).
    static std::optional<Poker_Hint> HintFanpaiQu(const HintTable& table, GameType type, Draw_Card_Type drawType,
                                                  int recyclesLeft);
    // Whether the tableau offers a move to a foundation or onto a pile (the
    // waste and the stock do not count). Stops at the first one.
    static bool HasUsefulMove(const HintTable& table);

    // The card the automatic finish sends next to foundation `A_index`: the
    // pile tops 6 to 12, then waste and stock cards wherever they lie,
    // bottom first. Nothing when no card fits.
    static std::optional<CardPlace> Find_Move_A_Poker(const HintTable& table, int A_index);
    // The whole automatic finish: foundations 0, 1, 2, 3 in turn, each fed
    // until nothing fits, until a full round sends nothing.
    static AutoWinPlan PlanAutoWin(const HintTable& table);

    // For each suit in suit order, the card its foundation needs next (its
    // ace when no foundation holds the suit, going to the first empty one).
    // A finished suit, or a card not on the table, gives none.
    static std::vector<NextCard> NextCards(const HintTable& table);
    // The forced finish's next card: the lowest number among NextCards,
    // suit order on ties.
    static std::optional<NextCard> FindMovePoker(const HintTable& table);
    // The booster's card: a face-down candidate first (lowest number, suit
    // order on ties), else as FindMovePoker. Nothing when no foundation can
    // take a card.
    static std::optional<BoosterChoice> BoosterCard(const HintTable& table);

    // A card that can go up with no win lost, the rule the solver plays by: the
    // other colour's cards one rank below it and the same colour's other suit
    // two below are up already, so nothing needs it on a pile. Pile tops left to
    // right, then the waste's top in draw one only (in draw three taking it
    // changes what the later draws reach). Its foundation is the first that takes it.
    static std::optional<FoundationSend> NextSafeSend(const HintTable& table, Draw_Card_Type drawType);
};
