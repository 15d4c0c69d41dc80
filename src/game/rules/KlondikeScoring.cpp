/*
 * Turns moves, recycles, undos and elapsed time into points, or into dollars under Vegas scoring.
 * A move's points are the sum of what the placement earns and what the relink uncovers; both are 0
 * under Vegas, where VegasDollars takes their place. Nothing is stored here, so the caller does
 * the adding, with ScoreAfter applying the lower limit.
 */
#include "game/rules/KlondikeScoring.h"

#include "game/rules/KlondikeRules.h"

namespace {

bool IsFoundation(PileKind kind) { return kind == PileKind::Foundation; }

} // namespace

Scoring KlondikeScoring::ScoringOf(GameType type)
{
    return KlondikeRules::UsesVegasScoring(type) ? Scoring::Vegas : Scoring::Standard;
}

int KlondikeScoring::PlacementPoints(Scoring scoring, PileKind from, PileKind to)
{
    if (scoring == Scoring::Vegas)
        return 0;
    switch (to) {
    case PileKind::Foundation:
        if (from == PileKind::Waste)
            return kWasteToFoundation;
        return from == PileKind::Tableau ? kTableauToFoundation : 0;
    case PileKind::Tableau:
        return from == PileKind::Waste ? kWasteToTableau : 0;
    case PileKind::Waste:
    case PileKind::Stock:
        return 0;
    }
    return 0;
}

int KlondikeScoring::RelinkPoints(Scoring scoring, const MoveFacts& facts)
{
    if (scoring == Scoring::Vegas)
        return 0;
    int points = 0;
    switch (facts.under) {
    case CardUnder::Stack:
        // A king earns nothing here; otherwise shifting one between empty piles would bring 5
        // points each time.
        if (facts.from == PileKind::Tableau && !facts.isUndo && !facts.cardIsKing)
            points += kEmptyPile;
        break;
    case CardUnder::FaceDownCard:
        if (facts.from != PileKind::Waste)
            points += kTurnOver;
        break;
    case CardUnder::FaceUpCard:
        break;
    }
    if (IsFoundation(facts.from) && !IsFoundation(facts.to) && !facts.isUndo)
        points += kFoundationToTableau;
    return points;
}

int KlondikeScoring::PlayerMovePoints(Scoring scoring, const MoveFacts& facts)
{
    // A tableau card sent to a foundation off a face-down card makes 10 + 5 = 15.
    return PlacementPoints(scoring, facts.from, facts.to) + RelinkPoints(scoring, facts);
}

int KlondikeScoring::VegasDollars(Scoring scoring, PileKind from, PileKind to)
{
    // Equal answers mean the card stayed on or stayed off the foundations, so no money moves.
    if (scoring == Scoring::Standard || IsFoundation(from) == IsFoundation(to))
        return 0;
    return IsFoundation(to) ? kVegasDollarsPerCard : -kVegasDollarsPerCard;
}

int KlondikeScoring::RecyclePoints(Scoring scoring) { return scoring == Scoring::Vegas ? 0 : kRecycle; }

int KlondikeScoring::ScoreAfter(Scoring scoring, int score, int points)
{
    int after = score + points;
    // Under standard scoring 10 points and a change of -15 give 0, not -5. Vegas passes the sum
    // through.
    return scoring == Scoring::Standard && after < 0 ? 0 : after;
}

int KlondikeScoring::UndoPoints(Scoring scoring) { return scoring == Scoring::Vegas ? 0 : kUndo; }

int KlondikeScoring::TimePenaltiesDue(double gameTime)
{
    // Whole seconds are divided as integers: 95.8 seconds give 95 / 30 = 3. This is a running
    // total, so the caller has to allow for penalties already charged.
    return gameTime <= 0 ? 0 : static_cast<int>(gameTime) / kTimePenaltySeconds;
}

int KlondikeScoring::TimePenaltyPoints(Scoring scoring) { return scoring == Scoring::Vegas ? 0 : kTimePenalty; }

int KlondikeScoring::TimeBonus(Scoring scoring, double gameTime)
{
    // The time test also keeps the division below from dividing by zero; 120 seconds give a bonus
    // of 5000.
    if (scoring == Scoring::Vegas || gameTime <= 0)
        return 0;
    return static_cast<int>(kTimeBonusDividend / gameTime);
}

int KlondikeScoring::AutoFinishPoints(Scoring scoring, bool fromPile, bool cardIsKing)
{
    if (scoring == Scoring::Vegas)
        return 0;
    return fromPile && !cardIsKing ? kAutoFinishFromPile : kAutoFinishOther;
}
