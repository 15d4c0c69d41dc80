/*
 * Pins down the Klondike rules from single cards up to a whole table. The first tests call the
 * stateless card, rule and scoring functions, mostly through tables of named cases. The later ones
 * build a KlondikeTable, by dealing or by filling its stacks by hand, and check the stacks after
 * draws, moves and a recycle. A stack is listed bottom first, so its last entry is the top card. A
 * move on the table returns the facts that the scoring functions turn into points, which ties the
 * two halves together.
 */
#include "game/rules/KlondikeCard.h"
#include "game/rules/KlondikeRules.h"
#include "game/rules/KlondikeScoring.h"
#include "game/rules/KlondikeTable.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Stands for the absent top card of an empty pile.
constexpr int kNone = KlondikeCard::kNone;

// Suits follow each other in blocks of 13 in the order spade, heart, club, diamond, and ranks run
// from 1 for the ace to 13 for the king. The five of clubs is 2 * 13 + 5 - 1 = 30.
int C(PokerSuit suit, int rank) { return KlondikeCard::Of(suit, rank); }

// Puts card i in slot i, so a card number found on the table also tells which slot it was dealt
// from.
std::vector<int> RisingDeal()
{
    std::vector<int> deal(52);
    std::iota(deal.begin(), deal.end(), 0);
    return deal;
}

TEST(KlondikeCardTest, IndexGivesSuitRankAndColour)
{
    EXPECT_EQ(KlondikeCard::Suit(0), PokerSuit::Spade);
    EXPECT_EQ(KlondikeCard::Rank(0), 1);
    // 23 = 13 + 10, the eleventh card of the second suit.
    EXPECT_EQ(KlondikeCard::Suit(23), PokerSuit::Heart);
    EXPECT_EQ(KlondikeCard::Rank(23), 11);
    EXPECT_EQ(KlondikeCard::Suit(51), PokerSuit::Diamond);
    EXPECT_EQ(KlondikeCard::Rank(51), 13);
    EXPECT_FALSE(KlondikeCard::IsRed(C(PokerSuit::Club, 5)));
    EXPECT_TRUE(KlondikeCard::IsRed(C(PokerSuit::Diamond, 5)));
    EXPECT_FALSE(KlondikeCard::DiffersInColour(C(PokerSuit::Spade, 3), C(PokerSuit::Club, 9)));
    EXPECT_TRUE(KlondikeCard::DiffersInColour(C(PokerSuit::Heart, 3), C(PokerSuit::Club, 9)));
}

// On a foundation the card must be alone and continue its own suit upwards from the ace. On a
// tableau pile it must be one lower and of the other colour, or a king on an empty pile.
TEST(KlondikeRulesTest, FitRules)
{
    struct Case {
        const char* name;
        PileKind target;
        int card;
        int top;
        // Cards lying on the moved card, which travel with it. Any number may go to a tableau
        // pile, but a single one already bars a foundation.
        int cardsOnCard;
        bool fits;
    };
    const Case cases[] = {
        {"ace on empty foundation", PileKind::Foundation, C(PokerSuit::Heart, 1), kNone, 0, true},
        {"two on empty foundation", PileKind::Foundation, C(PokerSuit::Heart, 2), kNone, 0, false},
        {"next of same suit", PileKind::Foundation, C(PokerSuit::Club, 4), C(PokerSuit::Club, 3), 0, true},
        {"next of other suit", PileKind::Foundation, C(PokerSuit::Spade, 4), C(PokerSuit::Club, 3), 0, false},
        {"two above on foundation", PileKind::Foundation, C(PokerSuit::Club, 5), C(PokerSuit::Club, 3), 0, false},
        {"run onto foundation", PileKind::Foundation, C(PokerSuit::Club, 4), C(PokerSuit::Club, 3), 1, false},
        {"king on empty pile", PileKind::Tableau, C(PokerSuit::Diamond, 13), kNone, 0, true},
        {"king run on empty pile", PileKind::Tableau, C(PokerSuit::Spade, 13), kNone, 4, true},
        {"queen on empty pile", PileKind::Tableau, C(PokerSuit::Diamond, 12), kNone, 0, false},
        {"red on black one higher", PileKind::Tableau, C(PokerSuit::Heart, 9), C(PokerSuit::Spade, 10), 0, true},
        {"run on black one higher", PileKind::Tableau, C(PokerSuit::Heart, 9), C(PokerSuit::Club, 10), 3, true},
        {"red on red", PileKind::Tableau, C(PokerSuit::Heart, 9), C(PokerSuit::Diamond, 10), 0, false},
        {"one lower wrong way", PileKind::Tableau, C(PokerSuit::Heart, 9), C(PokerSuit::Spade, 8), 0, false},
        {"ace on black two", PileKind::Tableau, C(PokerSuit::Diamond, 1), C(PokerSuit::Club, 2), 0, true},
        {"anything on the waste", PileKind::Waste, C(PokerSuit::Heart, 9), C(PokerSuit::Spade, 10), 0, false},
        {"anything on the stock", PileKind::Stock, C(PokerSuit::Heart, 1), kNone, 0, false},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases share one assertion line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KlondikeRules::CanPlace(c.target, c.card, c.top, c.cardsOnCard), c.fits);
    }
    // Without a real card nothing fits, not even on an empty pile, where the top is kNone as well.
    EXPECT_FALSE(KlondikeRules::CanPlaceOnTableau(kNone, kNone));
    EXPECT_FALSE(KlondikeRules::CanPlaceOnFoundation(-1, kNone));
}

// With the first flag set, a tableau card needs nothing more, while a waste or foundation card
// also needs the second. The stock refuses even with both set.
TEST(KlondikeRulesTest, PickUpRules)
{
    EXPECT_TRUE(KlondikeRules::CanPickUp(PileKind::Tableau, true, false));
    EXPECT_FALSE(KlondikeRules::CanPickUp(PileKind::Tableau, false, true));
    EXPECT_TRUE(KlondikeRules::CanPickUp(PileKind::Waste, true, true));
    EXPECT_FALSE(KlondikeRules::CanPickUp(PileKind::Waste, true, false));
    EXPECT_TRUE(KlondikeRules::CanPickUp(PileKind::Foundation, true, true));
    EXPECT_FALSE(KlondikeRules::CanPickUp(PileKind::Foundation, true, false));
    EXPECT_FALSE(KlondikeRules::CanPickUp(PileKind::Stock, true, true));
}

// Each bad run breaks one condition only, so a check that was dropped would show up as one
// particular failure.
TEST(KlondikeRulesTest, TableauRunsAlternateAndDescendFaceUp)
{
    const TableCard run[] = {
        {C(PokerSuit::Spade, 10), true}, {C(PokerSuit::Heart, 9), true}, {C(PokerSuit::Club, 8), true}};
    EXPECT_TRUE(KlondikeRules::IsTableauRun(run));
    // Ten and nine descend properly, but both suits are black.
    const TableCard sameColour[] = {{C(PokerSuit::Spade, 10), true}, {C(PokerSuit::Club, 9), true}};
    EXPECT_FALSE(KlondikeRules::IsTableauRun(sameColour));
    // Colours and ranks fit; only the lower card's face is wrong, so the check must include the
    // first card of the run.
    const TableCard faceDown[] = {{C(PokerSuit::Spade, 10), false}, {C(PokerSuit::Heart, 9), true}};
    EXPECT_FALSE(KlondikeRules::IsTableauRun(faceDown));
    // Black then red is right, but the step from ten to eight skips a rank.
    const TableCard gap[] = {{C(PokerSuit::Spade, 10), true}, {C(PokerSuit::Heart, 8), true}};
    EXPECT_FALSE(KlondikeRules::IsTableauRun(gap));
}

// The standard points add up from two parts: the journey, and 5 more when a tableau pile turns up
// a card or is emptied. A tableau card put on a foundation earns 10, or 10 + 5 = 15 when it
// uncovers a face-down card.
TEST(KlondikeScoringTest, PointsOfEachKindOfMove)
{
    using P = PileKind;
    using U = CardUnder;
    struct Case {
        const char* name;
        MoveFacts facts;
        int standard;
    };
    // Emptying the waste earns nothing extra, so both waste rows give 15. A lone king moved to
    // another pile earns 0, because otherwise shifting it between empty piles would bring 5 points
    // each time.
    const Case cases[] = {
        {"waste to foundation", {P::Waste, P::Foundation, U::FaceUpCard}, 15},
        {"waste bottom to foundation", {P::Waste, P::Foundation, U::Stack}, 15},
        {"tableau to foundation", {P::Tableau, P::Foundation, U::FaceUpCard}, 10},
        {"tableau to foundation turning a card", {P::Tableau, P::Foundation, U::FaceDownCard}, 15},
        {"waste to tableau", {P::Waste, P::Tableau, U::FaceUpCard}, 10},
        {"tableau to tableau", {P::Tableau, P::Tableau, U::FaceUpCard}, 0},
        {"tableau to tableau turning a card", {P::Tableau, P::Tableau, U::FaceDownCard}, 5},
        {"emptying a pile", {P::Tableau, P::Tableau, U::Stack, false}, 5},
        {"a lone king to another pile", {P::Tableau, P::Tableau, U::Stack, true}, 0},
        {"last tableau card to foundation", {P::Tableau, P::Foundation, U::Stack, false}, 15},
        {"foundation to tableau", {P::Foundation, P::Tableau, U::FaceUpCard}, -15},
        {"foundation to foundation", {P::Foundation, P::Foundation, U::Stack}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KlondikeScoring::PlayerMovePoints(Scoring::Standard, c.facts), c.standard);
        // Vegas games earn no points for moves; their score is the money tested further down.
        EXPECT_EQ(KlondikeScoring::PlayerMovePoints(Scoring::Vegas, c.facts), 0);
    }
    EXPECT_EQ(KlondikeScoring::RecyclePoints(Scoring::Standard), -5);
    EXPECT_EQ(KlondikeScoring::RecyclePoints(Scoring::Vegas), 0);
    EXPECT_EQ(KlondikeScoring::ScoringOf(GameType::Vegas_Game), Scoring::Vegas);
    // Only the Vegas game type of these two has its own scoring; a challenge is scored like a
    // standard game.
    EXPECT_EQ(KlondikeScoring::ScoringOf(GameType::Challenge_Game), Scoring::Standard);
}

// The last flag is set in all three facts. Journey points and the bonus for emptying a pile then
// fall away, and only the 5 for turning a card remain.
TEST(KlondikeScoringTest, AnUndoScoresOnlyTheTurnOfACard)
{
    // As a player's move this journey would cost 15 points.
    MoveFacts offFoundation{PileKind::Foundation, PileKind::Tableau, CardUnder::FaceUpCard, false, true};
    EXPECT_EQ(KlondikeScoring::RelinkPoints(Scoring::Standard, offFoundation), 0);
    // As a player's move this would earn 5 for the emptied pile.
    MoveFacts emptying{PileKind::Tableau, PileKind::Tableau, CardUnder::Stack, false, true};
    EXPECT_EQ(KlondikeScoring::RelinkPoints(Scoring::Standard, emptying), 0);
    MoveFacts turning{PileKind::Tableau, PileKind::Tableau, CardUnder::FaceDownCard, false, true};
    EXPECT_EQ(KlondikeScoring::RelinkPoints(Scoring::Standard, turning), 5);
}

// The amount depends on whether the card enters or leaves the foundations as a group, so going
// from one to another changes nothing. Standard games stay at 0 throughout.
TEST(KlondikeScoringTest, VegasDollarsFollowCardsOnAndOffTheFoundations)
{
    EXPECT_EQ(KlondikeScoring::VegasDollars(Scoring::Vegas, PileKind::Waste, PileKind::Foundation), 5);
    EXPECT_EQ(KlondikeScoring::VegasDollars(Scoring::Vegas, PileKind::Tableau, PileKind::Foundation), 5);
    EXPECT_EQ(KlondikeScoring::VegasDollars(Scoring::Vegas, PileKind::Foundation, PileKind::Tableau), -5);
    EXPECT_EQ(KlondikeScoring::VegasDollars(Scoring::Vegas, PileKind::Foundation, PileKind::Foundation), 0);
    EXPECT_EQ(KlondikeScoring::VegasDollars(Scoring::Vegas, PileKind::Waste, PileKind::Tableau), 0);
    EXPECT_EQ(KlondikeScoring::VegasDollars(Scoring::Standard, PileKind::Waste, PileKind::Foundation), 0);
}

// The fan has three places, 0 to 2 from the left. With n cards drawn, the cases fit a first place
// of min(waste, 3 - n): two cards drawn onto a waste of 4 start at min(4, 1) = 1 and take places 1
// and 2.
TEST(KlondikeRulesTest, DrawsTakeOneOrThreeAndFillTheFan)
{
    struct Case {
        Draw_Card_Type draw;
        // Limits the draw: a three-card draw from a stock of 2 takes 2, and an empty stock gives
        // no places at all.
        int stock;
        // Cards on the waste before the draw. They only matter while they can push the new cards
        // to the right.
        int waste;
        std::vector<int> places;
    };
    const Case cases[] = {
        {Draw_Card_Type::One_Card, 10, 0, {0}},        {Draw_Card_Type::One_Card, 10, 1, {1}},
        {Draw_Card_Type::One_Card, 10, 2, {2}},        {Draw_Card_Type::One_Card, 10, 7, {2}},
        {Draw_Card_Type::One_Card, 0, 7, {}},          {Draw_Card_Type::Three_Card, 10, 0, {0, 1, 2}},
        {Draw_Card_Type::Three_Card, 3, 5, {0, 1, 2}}, {Draw_Card_Type::Three_Card, 2, 0, {0, 1}},
        {Draw_Card_Type::Three_Card, 2, 4, {1, 2}},    {Draw_Card_Type::Three_Card, 1, 0, {0}},
        {Draw_Card_Type::Three_Card, 1, 6, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "draw " << static_cast<int>(c.draw) << " stock " << c.stock << " waste " << c.waste);
        EXPECT_EQ(KlondikeRules::DrawFanPlaces(c.draw, c.stock, c.waste), c.places);
        // One place belongs to each drawn card, so the length of the list doubles as the expected
        // count.
        EXPECT_EQ(KlondikeRules::DrawCount(c.draw, c.stock), static_cast<int>(c.places.size()));
    }
    // At rest: one card left; two left and middle; more keep the top two on the right.
    EXPECT_EQ(KlondikeRules::WasteFanPlace(0, 1), 0);
    EXPECT_EQ(KlondikeRules::WasteFanPlace(1, 2), 2);
    std::vector<int> fourCards;
    for (int i = 0; i < 4; ++i)
        fourCards.push_back(KlondikeRules::WasteFanPlace(i, 4));
    EXPECT_EQ(fourCards, (std::vector<int>{0, 1, 2, 2}));
}

// The stock must be empty and the waste must not be, whatever the game type. After that only Vegas
// games set limits.
TEST(KlondikeRulesTest, RecycleNeedsAnEmptyStockAndRespectsVegasLimits)
{
    using G = GameType;
    using D = Draw_Card_Type;
    struct Case {
        const char* name;
        int stock, waste;
        G type;
        D draw;
        // Recycles still allowed. The count matters only in three-card Vegas: one-card Vegas
        // refuses even with 2 left, and the other types allow a recycle at 0.
        int left;
        bool allowed;
    };
    const Case cases[] = {
        {"standard", 0, 5, G::Random_Game, D::One_Card, 0, true},
        {"stock not empty", 1, 5, G::Random_Game, D::One_Card, 2, false},
        {"waste empty", 0, 0, G::Random_Game, D::Three_Card, 2, false},
        {"one-card vegas never", 0, 5, G::Vegas_Game, D::One_Card, 2, false},
        {"three-card vegas first", 0, 5, G::Vegas_Game, D::Three_Card, 2, true},
        {"three-card vegas second", 0, 5, G::Vegas_Game, D::Three_Card, 1, true},
        {"three-card vegas used up", 0, 5, G::Vegas_Game, D::Three_Card, 0, false},
        {"challenge ignores the count", 0, 5, G::Challenge_Game, D::Three_Card, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KlondikeRules::CanRecycle(c.stock, c.waste, c.type, c.draw, c.left), c.allowed);
    }
}

// Slots 0 to 23 form the stock. The other 28 go to stacks 6 to 12, counted down from slot 51, with
// 1 to 7 cards each, and only the last card laid on a pile is face up.
TEST(KlondikeTableTest, TheDealLaysSlotsOntoTheStockAndTheSevenPiles)
{
    KlondikeTable table = KlondikeTable::Deal(RisingDeal());

    // Fatal, because front() on the next line needs a stock that is not empty.
    ASSERT_EQ(table.Count(KlondikeStacks::kStock), 24);
    EXPECT_EQ(table.stacks[KlondikeStacks::kStock].front().card, 0);
    EXPECT_EQ(table.TopCard(KlondikeStacks::kStock), 23);             // the heart jack
    EXPECT_EQ(table.stacks[6], (std::vector<TableCard>{{51, true}})); // the diamond king
    EXPECT_EQ(table.stacks[7], (std::vector<TableCard>{{50, false}, {49, true}}));
    // The slot of each pile's bottom card: 51 - k(k + 1) / 2. For k = 6 that is 51 - 21 = 30, and
    // the pile then runs down to slot 24, just above the stock.
    const int firstSlot[] = {51, 50, 48, 45, 41, 36, 30};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const std::vector<TableCard>& pile = table.stacks[6 + k];
        ASSERT_EQ(pile.size(), static_cast<size_t>(k + 1));
        for (int i = 0; i <= k; ++i) {
            EXPECT_EQ(pile[i].card, firstSlot[k] - i);
            EXPECT_EQ(pile[i].faceUp, i == k);
            // The function that maps a slot to its stack has to agree with the deal itself, so
            // both are checked against the same numbers.
            EXPECT_EQ(KlondikeRules::DealStackOfSlot(firstSlot[k] - i), 6 + k);
        }
    }
    for (int s = 0; s < 24; ++s)
        EXPECT_EQ(KlondikeRules::DealStackOfSlot(s), KlondikeStacks::kStock);
    EXPECT_TRUE(table.stacks[KlondikeStacks::kWaste].empty());
    EXPECT_FALSE(table.AllTableauFaceUp());
    EXPECT_FALSE(table.IsWon());

    // A deal must have 52 cards. One with 51 is not laid out in part; the stock stays empty.
    EXPECT_EQ(KlondikeTable::Deal(std::vector<int>(51, 0)).Count(KlondikeStacks::kStock), 0);
}

// Cards leave the stock from its top, one after another, so 11 goes over first and 10 ends on top
// of the waste. The order is turned round, not kept as a block.
TEST(KlondikeTableTest, ADrawOfThreeWithTwoCardsLeftTurnsBoth)
{
    KlondikeTable table;
    table.stacks[KlondikeStacks::kStock] = {{10, false}, {11, false}};
    table.stacks[KlondikeStacks::kWaste] = {{3, true}};

    EXPECT_EQ(table.Draw(Draw_Card_Type::Three_Card), 2);

    EXPECT_TRUE(table.stacks[KlondikeStacks::kStock].empty());
    EXPECT_EQ(table.stacks[KlondikeStacks::kWaste], (std::vector<TableCard>{{3, true}, {11, true}, {10, true}}));
    // Drawing from an empty stock returns 0 and does not recycle by itself.
    EXPECT_EQ(table.Draw(Draw_Card_Type::Three_Card), 0);
}

// Drawing turns the order round and recycling turns it round again: the stock 1, 2, 3, 4 becomes
// the waste 4, 3, 2, 1 and then the stock 1, 2, 3, 4, face down once more.
TEST(KlondikeTableTest, ARecycleRestoresTheStockOrder)
{
    KlondikeTable table;
    table.stacks[KlondikeStacks::kStock] = {{1, false}, {2, false}, {3, false}, {4, false}};
    const auto original = table.stacks[KlondikeStacks::kStock];
    // The body is empty because the condition does the drawing. It ends when the empty stock
    // returns 0.
    while (table.Draw(Draw_Card_Type::One_Card) > 0) {
    }
    ASSERT_TRUE(KlondikeRules::CanRecycle(table.Count(KlondikeStacks::kStock), table.Count(KlondikeStacks::kWaste),
                                          GameType::Random_Game, Draw_Card_Type::One_Card, 0));
    table.Recycle();
    EXPECT_EQ(table.stacks[KlondikeStacks::kStock], original);
    EXPECT_TRUE(table.stacks[KlondikeStacks::kWaste].empty());
}

// A move names the source stack, the position of the lowest moved card counted from the bottom,
// and the target stack. The cards above that position come along.
TEST(KlondikeTableTest, MovesFollowTheRulesAndTurnTheUncoveredCard)
{
    KlondikeTable table;
    const int blackTen = C(PokerSuit::Club, 10), redNine = C(PokerSuit::Heart, 9), blackEight = C(PokerSuit::Spade, 8);
    table.stacks[8] = {{C(PokerSuit::Diamond, 4), false}, {redNine, true}, {blackEight, true}};
    table.stacks[9] = {{blackTen, true}};

    // The three refusals come first and must leave the table untouched, or the stacks compared at
    // the end would differ.
    EXPECT_FALSE(table.CanMove(8, 0, 9)); // face down
    EXPECT_FALSE(table.CanMove(8, 1, 0)); // a run to a foundation
    EXPECT_FALSE(table.Move(8, 2, 9));    // eight on ten
    std::optional<MoveFacts> facts = table.Move(8, 1, 9);
    ASSERT_TRUE(facts);
    // The facts record the diamond four as it lay before the move, although it is face up by now.
    // Scoring depends on that earlier state to grant the 5 points.
    EXPECT_EQ(facts->under, CardUnder::FaceDownCard);
    EXPECT_EQ(KlondikeScoring::PlayerMovePoints(Scoring::Standard, *facts), 5);
    EXPECT_EQ(table.stacks[9], (std::vector<TableCard>{{blackTen, true}, {redNine, true}, {blackEight, true}}));
    EXPECT_EQ(table.stacks[8], (std::vector<TableCard>{{C(PokerSuit::Diamond, 4), true}}));
}

// The win depends on the foundations being full, not just on every card being face up: moving one
// king back to the tableau ends it, though that king is face up too.
TEST(KlondikeTableTest, AllCardsOnTheFoundationsWin)
{
    KlondikeTable table;
    // Fills stack f with one suit, ace at the bottom, using the index rule: f = 1, r = 11 gives 13
    // + 11 - 1 = 23, the heart jack.
    for (int f = 0; f < 4; ++f)
        for (int r = 1; r <= 13; ++r)
            table.stacks[f].push_back({f * 13 + r - 1, true});
    EXPECT_TRUE(table.IsWon());
    // Holds although the tableau is empty, so an empty pile does not count as having a hidden
    // card.
    EXPECT_TRUE(table.AllTableauFaceUp());
    table.stacks[12].push_back(table.stacks[3].back());
    table.stacks[3].pop_back();
    EXPECT_FALSE(table.IsWon());
}

} // namespace
