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
    static constexpr int kUndo = -15;
    // Points the clock takes every kTimePenaltySeconds of play.
    static constexpr int kTimePenalty = -5;
    static constexpr int kTimePenaltySeconds = 30;
    // A won game's bonus is this divided by its seconds of play.
    static constexpr double kTimeBonusDividend = 600000.0;
    // The automatic finish scores a card by where it came from, the way a player's move would,
    // except that a king leaving a pile counts like a card from the waste.
    static constexpr int kAutoFinishFromPile = 10;
    static constexpr int kAutoFinishOther = 15;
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
    // The score after `points` more: a standard score never goes below 0.
    static int ScoreAfter(Scoring scoring, int score, int points);
    // What taking back a step costs; the cards' own relink points come on top.
    static int UndoPoints(Scoring scoring);
    // How many time penalties `gameTime` seconds of play have earned in all.
    static int TimePenaltiesDue(double gameTime);
    static int TimePenaltyPoints(Scoring scoring);
    // The bonus of a won game after `gameTime` seconds; none without time or under Vegas scoring.
    static int TimeBonus(Scoring scoring, double gameTime);
    static int AutoFinishPoints(Scoring scoring, bool fromPile, bool cardIsKing);
};
