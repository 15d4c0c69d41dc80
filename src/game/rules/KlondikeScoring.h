#pragma once
// The points and Vegas dollars of the table's moves.
//
//   MoveFacts facts{PileKind::Waste, PileKind::Foundation, CardUnder::FaceUpCard};
//   data.score += KlondikeScoring::PlayerMovePoints(Scoring::Standard, facts);   // 15
//
// A player's move collects the placement points (what the move achieves) and
// the relink points (what it uncovers); an undo moves cards through the relink
// alone, so only the relink points take `isUndo` into account.
#include "game/datas/GameEnums.h"
#include "game/rules/PileKind.h"

enum class Scoring { Standard, Vegas };

// What lay under the moved card before the move.
enum class CardUnder { Stack, FaceUpCard, FaceDownCard };

struct MoveFacts {
    PileKind from = PileKind::Tableau;
    PileKind to = PileKind::Tableau;
    CardUnder under = CardUnder::FaceUpCard;
    bool cardIsKing = false;
    bool isUndo = false;
};

class KlondikeScoring {
public:
    static constexpr int kWasteToFoundation = 15;
    static constexpr int kTableauToFoundation = 10;
    static constexpr int kWasteToTableau = 10;
    static constexpr int kTurnOver = 5;
    static constexpr int kEmptyPile = 5;
    static constexpr int kFoundationToTableau = -15;
    static constexpr int kRecycle = -5;
    // Dollars a Vegas deal costs, and what each foundation card wins back.
    static constexpr int kVegasStake = 52;
    static constexpr int kVegasDollarsPerCard = 5;

    static Scoring ScoringOf(GameType type);

    // Points of a legal move by the player for where the card went.
    static int PlacementPoints(Scoring scoring, PileKind from, PileKind to);
    // Points of relinking the card: a face-down card turned up, a pile
    // emptied by a card other than a king, a card taken off a foundation.
    static int RelinkPoints(Scoring scoring, const MoveFacts& facts);
    // Everything a move by the player scores.
    static int PlayerMovePoints(Scoring scoring, const MoveFacts& facts);
    // Change of both the Vegas balance and the dollars won back: +5 onto a
    // foundation, -5 off one, 0 otherwise and under standard scoring.
    static int VegasDollars(Scoring scoring, PileKind from, PileKind to);
    static int RecyclePoints(Scoring scoring);
};
