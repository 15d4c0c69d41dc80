// The table's model: every operation against small positions, its score and
// dollars, and every kind of undo taking the game back exactly.
#include "game/rules/KlondikeGame.h"
#include "game/rules/KlondikeCard.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace {

int C(PokerSuit suit, int rank) { return KlondikeCard::Of(suit, rank); }

// The largest loss a case below causes from this start is 30 points, so the floor at zero is never
// reached there and expected scores can be written as plain sums.
constexpr int kStartScore = 100;

// A game with only the given stacks filled; each card's slot is its identity.
// It has points to lose, so penalties show.
KlondikeGame Position(GameType type, std::vector<std::pair<int, std::vector<std::pair<int, bool>>>> stacks,
                      Draw_Card_Type draw = Draw_Card_Type::One_Card)
{
    // What is not set here keeps its default, notably the empty history and the full count of
    // Vegas recycles, and later tests rely on both.
    KlondikeGame game;
    game.type = type;
    game.drawType = draw;
    game.score = kStartScore;
    for (auto& [stack, cards] : stacks)
        for (auto [card, faceUp] : cards)
            game.stacks[stack].push_back({card, card, faceUp});
    return game;
}

constexpr bool kUp = true;
constexpr bool kDown = false;

TEST(KlondikeGameTest, MovesScoreWhatTheyAchieveAndUncover)
{
    const int heartAce = C(PokerSuit::Heart, 1);
    const int spadeTen = C(PokerSuit::Spade, 10);
    const int heartNine = C(PokerSuit::Heart, 9);
    const int clubKing = C(PokerSuit::Club, 13);
    const int clubTwo = C(PokerSuit::Club, 2);
    // Stacks 0 to 3 are the foundations, 4 the waste, 5 the stock and 6 to 12 the piles. A
    // position counts from the bottom of a stack, so position 1 of a two-card pile is its top. The
    // points and dollars are what the single move earns, not totals.
    struct Case {
        const char* name;
        GameType type;
        std::vector<std::pair<int, std::vector<std::pair<int, bool>>>> stacks;
        int from, position, to;
        int points, dollars;
        bool turnsUp;
    };
    const Case cases[] = {
        {"waste to foundation", GameType::Random_Game, {{4, {{heartAce, kUp}}}}, 4, 0, 0, 15, 0, false},
        {"waste to pile",
         GameType::Random_Game,
         {{4, {{heartNine, kUp}}}, {6, {{spadeTen, kUp}}}},
         4,
         0,
         6,
         10,
         0,
         false},
        {"pile to foundation turning a card",
         GameType::Random_Game,
         {{7, {{clubTwo, kDown}, {heartAce, kUp}}}},
         7,
         1,
         0,
         15,
         0,
         true},
        {"the last card of a pile", GameType::Random_Game, {{7, {{heartAce, kUp}}}}, 7, 0, 0, 15, 0, false},
        {"a king leaving a pile empty", GameType::Random_Game, {{7, {{clubKing, kUp}}}}, 7, 0, 6, 0, 0, false},
        {"run onto a pile, over a face-up card",
         GameType::Random_Game,
         {{6, {{spadeTen, kUp}}}, {8, {{clubKing, kUp}, {heartNine, kUp}}}},
         8,
         1,
         6,
         0,
         0,
         false},
        {"foundation to pile",
         GameType::Random_Game,
         {{0, {{C(PokerSuit::Heart, 9), kUp}}}, {6, {{spadeTen, kUp}}}},
         0,
         0,
         6,
         -15,
         0,
         false},
        {"Vegas: waste to foundation", GameType::Vegas_Game, {{4, {{heartAce, kUp}}}}, 4, 0, 0, 0, 5, false},
        {"Vegas: foundation to pile",
         GameType::Vegas_Game,
         {{0, {{heartNine, kUp}}}, {6, {{spadeTen, kUp}}}},
         0,
         0,
         6,
         0,
         -5,
         false},
        {"Vegas: turning a card",
         GameType::Vegas_Game,
         {{7, {{clubTwo, kDown}, {heartAce, kUp}}}},
         7,
         1,
         0,
         0,
         5,
         true},
    };
    // An ace sent up from a pile earns 15 whether it uncovers the two of clubs or was the last
    // card there, and moves between piles earn nothing. Vegas games leave the points at 0 and pay
    // 5 dollars for a card sent up, taking the 5 back when it comes down again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KlondikeGame game = Position(c.type, c.stacks);
        std::optional<GameChange> change = game.Move(c.from, c.position, c.to);
        // A refused move returns an empty optional, so the test has to stop here before the change
        // is read.
        ASSERT_TRUE(change);
        EXPECT_EQ(change->points, c.points);
        EXPECT_EQ(change->dollars, c.dollars);
        EXPECT_EQ(game.score, kStartScore + c.points);
        EXPECT_EQ(game.dollars, c.dollars);
        EXPECT_EQ(change->steps, 1);
        EXPECT_EQ(!change->turnedUp.empty(), c.turnsUp);
        ASSERT_EQ(game.history.size(), 1u);
        // The flag is the exact opposite of a card having been turned, so it is also true when
        // nothing lay under the moved card, as with the single ace in the waste.
        EXPECT_EQ(game.history.back().underWasFaceUp, !c.turnsUp);
    }
}

TEST(KlondikeGameTest, IllegalMovesChangeNothing)
{
    // The two of hearts would fit the three of clubs by colour and rank, so the ace of spades
    // covering it in the waste is what makes the first move illegal.
    KlondikeGame game =
        Position(GameType::Random_Game, {{4, {{C(PokerSuit::Heart, 2), kUp}, {C(PokerSuit::Spade, 1), kUp}}},
                                         {6, {{C(PokerSuit::Club, 3), kUp}}},
                                         {7, {{C(PokerSuit::Heart, 9), kDown}}}});
    // The copy is taken before the attempts, so one comparison at the end catches damage done by
    // any of the four.
    KlondikeGame before = game;
    EXPECT_FALSE(game.Move(4, 0, 6)); // not the waste's top
    EXPECT_FALSE(game.Move(7, 0, 0)); // face down
    EXPECT_FALSE(game.Move(6, 0, 4)); // nothing goes onto the waste
    EXPECT_FALSE(game.Move(6, 0, 6));
    EXPECT_EQ(game.stacks, before.stacks);
    EXPECT_TRUE(game.history.empty());
    EXPECT_EQ(game.score, kStartScore);
}

TEST(KlondikeGameTest, ADealLaysOutTheSlotsAndTurnsEachPilesLastCard)
{
    std::vector<int> deal(52);
    std::iota(deal.begin(), deal.end(), 0);
    std::reverse(deal.begin(), deal.end()); // identity 51 - slot
    KlondikeGame game = KlondikeGame::Deal(deal, GameType::Random_Game, Draw_Card_Type::Three_Card);
    ASSERT_EQ(game.Count(KlondikeStacks::kStock), 24);
    // The stock takes slots 0 to 23 with the last on top, and slot 23 holds card 51 - 23 = 28.
    // Reversing the deal keeps card and slot different, so swapping the two fields would show.
    EXPECT_EQ(game.stacks[KlondikeStacks::kStock].back(), (GameCard{51 - 23, 23, false}));
    for (int p = 0; p < 7; ++p) {
        const auto& pile = game.stacks[KlondikeStacks::kFirstTableau + p];
        ASSERT_EQ(static_cast<int>(pile.size()), p + 1);
        for (int i = 0; i <= p; ++i)
            EXPECT_EQ(pile[i].faceUp, i == p);
    }
    // The piles use the other 28 slots, 24 to 51, from the far end: the one-card pile gets slot
    // 51, and the top of the seven-card pile gets slot 24.
    EXPECT_EQ(game.stacks[6][0].slot, 51);
    EXPECT_EQ(game.stacks[12][6].slot, 24);
}

TEST(KlondikeGameTest, DrawsRecyclesAndTheirVegasLimits)
{
    // With just three cards, a three-card draw empties the stock in one tap, so every later tap in
    // that mode has to recycle first.
    std::vector<std::pair<int, bool>> three = {
        {C(PokerSuit::Club, 5), kDown}, {C(PokerSuit::Club, 6), kDown}, {C(PokerSuit::Club, 7), kDown}};
    struct Case {
        const char* name;
        GameType type;
        Draw_Card_Type draw;
        std::vector<int> wasteAfterTaps; // waste count after each tap; -1: refused
        int points;
    };
    // A recycle costs 5 points in a standard game. Drawing one card, the fourth tap recycles and
    // draws, giving a waste of 1 and a cost of 5; drawing three, the second and third taps both
    // recycle, giving 10. In Vegas recycles are free but limited: none when drawing one card, two
    // when drawing three, after which the tap is refused.
    const Case cases[] = {
        {"one card, then recycle and draw", GameType::Random_Game, Draw_Card_Type::One_Card, {1, 2, 3, 1, 2}, -5},
        {"three cards in one tap", GameType::Random_Game, Draw_Card_Type::Three_Card, {3, 3, 3}, -10},
        {"Vegas one card never recycles", GameType::Vegas_Game, Draw_Card_Type::One_Card, {1, 2, 3, -1}, 0},
        {"Vegas three cards recycles twice", GameType::Vegas_Game, Draw_Card_Type::Three_Card, {3, 3, 3, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KlondikeGame game = Position(c.type, {{5, three}}, c.draw);
        for (int expected : c.wasteAfterTaps) {
            std::optional<GameChange> change = game.TapStock();
            if (expected < 0) {
                EXPECT_FALSE(change);
                continue;
            }
            ASSERT_TRUE(change);
            EXPECT_EQ(game.Count(KlondikeStacks::kWaste), expected);
            // The cards lie face down in the stock, so the draw itself has to turn them.
            EXPECT_TRUE(game.stacks[KlondikeStacks::kWaste].back().faceUp);
        }
        EXPECT_EQ(game.score, kStartScore + c.points);
    }
}

TEST(KlondikeGameTest, ARecycleDrawsAtOnceAndCountsTwoSteps)
{
    // Card 1 is at the bottom of the waste, so it was the first one drawn.
    KlondikeGame game = Position(GameType::Random_Game, {{4, {{1, kUp}, {2, kUp}}}});
    std::optional<GameChange> change = game.TapStock();
    ASSERT_TRUE(change);
    EXPECT_TRUE(change->recycled);
    EXPECT_EQ(change->steps, 2);
    EXPECT_EQ(change->points, -5);
    // The card first drawn is on top of the stock again and is drawn first.
    ASSERT_EQ(game.Count(KlondikeStacks::kWaste), 1);
    EXPECT_EQ(game.stacks[KlondikeStacks::kWaste][0].card, 1);
    // The recycle and the draw are separate entries in the history, so taking back this one tap
    // needs two undos. A recycle moves no single card, and its entry carries the marker kRecycle
    // where the draw's entry has the slot of its card.
    ASSERT_EQ(game.history.size(), 2u);
    EXPECT_EQ(game.history[0].slot, GameStep::kRecycle);
    EXPECT_EQ(game.history[1], (GameStep{1, KlondikeStacks::kStock, true, 1}));
}

// Each kind of step, undone, gives back the position exactly; the score keeps
// the step's points and pays the undo.
TEST(KlondikeGameTest, EveryKindOfUndoTakesTheStepBack)
{
    const int heartAce = C(PokerSuit::Heart, 1);
    const int spadeTen = C(PokerSuit::Spade, 10);
    // Builds a face-down stock of clubs from the two upwards; stock(4) is the two to the five,
    // with the five on top and drawn first.
    auto stock = [](int n) {
        std::vector<std::pair<int, bool>> cards;
        for (int i = 0; i < n; ++i)
            cards.push_back({C(PokerSuit::Club, 2 + i), kDown});
        return cards;
    };
    struct Case {
        const char* name;
        GameType type;
        Draw_Card_Type draw;
        std::vector<std::pair<int, std::vector<std::pair<int, bool>>>> stacks;
        int from, position, to; // from -1: a stock tap
        // Both are offsets from the start, and the undo costs 15 points in a standard game. A
        // waste card moved to a pile earns 10 and its undo takes 15, leaving 95; a card off a
        // foundation loses 15 twice, leaving 70. In Vegas the undo costs no points, and it takes
        // back the 5 dollars the move earned.
        int scoreAfterUndo, dollarsAfterUndo;
    };
    const Case cases[] = {
        {"a move that turned a card",
         GameType::Random_Game,
         Draw_Card_Type::One_Card,
         {{7, {{spadeTen, kDown}, {heartAce, kUp}}}},
         7,
         1,
         0,
         15 - 15,
         0},
        {"a move from the waste",
         GameType::Random_Game,
         Draw_Card_Type::One_Card,
         {{4, {{C(PokerSuit::Heart, 9), kUp}}}, {6, {{spadeTen, kUp}}}},
         4,
         0,
         6,
         10 - 15,
         0},
        {"a card off a foundation",
         GameType::Random_Game,
         Draw_Card_Type::One_Card,
         {{0, {{C(PokerSuit::Heart, 9), kUp}}}, {6, {{spadeTen, kUp}}}},
         0,
         0,
         6,
         -15 - 15,
         0},
        {"one card drawn", GameType::Random_Game, Draw_Card_Type::One_Card, {{5, stock(4)}}, -1, 0, 0, -15, 0},
        {"three cards drawn", GameType::Random_Game, Draw_Card_Type::Three_Card, {{5, stock(5)}}, -1, 0, 0, -15, 0},
        {"the last two cards drawn",
         GameType::Random_Game,
         Draw_Card_Type::Three_Card,
         {{5, stock(2)}, {4, {{heartAce, kUp}}}},
         -1,
         0,
         0,
         -15,
         0},
        {"Vegas: a card sent up",
         GameType::Vegas_Game,
         Draw_Card_Type::Three_Card,
         {{7, {{spadeTen, kDown}, {heartAce, kUp}}}},
         7,
         1,
         0,
         0,
         0},
    };
    // The case with two stock cards left is there because the draw then takes fewer than three.
    // Its undo has to return exactly those two and leave the ace of hearts, which was in the waste
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KlondikeGame game = Position(c.type, c.stacks, c.draw);
        KlondikeGame before = game;
        ASSERT_TRUE(c.from < 0 ? game.TapStock() : game.Move(c.from, c.position, c.to));
        std::optional<GameChange> undo = game.Undo();
        ASSERT_TRUE(undo);
        EXPECT_EQ(game.stacks, before.stacks);
        EXPECT_TRUE(game.history.empty());
        EXPECT_EQ(game.score, kStartScore + c.scoreAfterUndo);
        EXPECT_EQ(game.dollars, c.dollarsAfterUndo);
        // An undo counts as a step of its own instead of taking one away, so a move and its undo
        // make two.
        EXPECT_EQ(game.steps, 2);
    }
    // With an empty history the undo is refused and its 15 points are not charged.
    KlondikeGame empty = Position(GameType::Random_Game, {});
    EXPECT_FALSE(empty.Undo());
    EXPECT_EQ(empty.score, kStartScore);
}

TEST(KlondikeGameTest, AStandardScoreStopsAtZeroAndTheClockChargesEveryThirtySeconds)
{
    KlondikeGame game =
        Position(GameType::Random_Game, {{0, {{C(PokerSuit::Heart, 9), kUp}}}, {6, {{C(PokerSuit::Spade, 10), kUp}}}});
    // Taking the nine off its foundation costs 15, which would give 10 - 15 = -5, so the score
    // stops at 0.
    game.score = 10;
    ASSERT_TRUE(game.Move(0, 0, 6));
    EXPECT_EQ(game.score, 0);
    game.score = 12;
    EXPECT_FALSE(game.ChargeTime(29.9));
    // The clock takes the total time played, not the time since the last call. At 61 seconds two
    // periods of thirty are over, so 2 x 5 points go and 12 becomes 2. The same time again charges
    // nothing, because the periods already paid for are counted in timePenalties.
    ASSERT_TRUE(game.ChargeTime(61));
    EXPECT_EQ(game.timePenalties, 2);
    EXPECT_EQ(game.score, 2);
    EXPECT_FALSE(game.ChargeTime(61));
    // The third period would give 2 - 5 = -3, and the floor at zero holds for the clock as well.
    game.ChargeTime(90);
    EXPECT_EQ(game.score, 0);
}

TEST(KlondikeGameTest, UndoingARecycleGivesTheRecycleBack)
{
    KlondikeGame game =
        Position(GameType::Vegas_Game, {{4, {{1, kUp}, {2, kUp}, {3, kUp}}}}, Draw_Card_Type::Three_Card);
    KlondikeGame before = game;
    ASSERT_TRUE(game.TapStock());
    // The tap has used one recycle and drawn all three cards again. The first undo takes back just
    // the draw, so the count is not checked again until the second has undone the recycle too.
    EXPECT_EQ(game.recyclesLeft, KlondikeRules::kVegasRecycles - 1);
    ASSERT_TRUE(game.Undo()); // the draw
    ASSERT_TRUE(game.Undo()); // the recycle
    EXPECT_EQ(game.stacks, before.stacks);
    EXPECT_EQ(game.recyclesLeft, KlondikeRules::kVegasRecycles);
}

TEST(KlondikeGameTest, TheWinIsEveryCardOnAFoundation)
{
    KlondikeGame game;
    // Cards 0 to 50 fill the foundations by suit, since card / 13 is the suit's number. The last
    // foundation gets cards 39 to 50 and lacks its king, card 51, which waits in the waste.
    for (int card = 0; card < 51; ++card)
        game.stacks[card / 13].push_back({card, card, true});
    game.stacks[KlondikeStacks::kWaste].push_back({51, 51, true});
    EXPECT_FALSE(game.IsWon());
    ASSERT_TRUE(game.Move(KlondikeStacks::kWaste, 0, 3));
    EXPECT_TRUE(game.IsWon());
}

// Random play in both draw modes: the saved links read back into the same table.
TEST(KlondikeGameTest, TheSavedLinksReadBackIntoTheSameTable)
{
    std::vector<int> deal(KlondikeCard::kCount);
    std::iota(deal.begin(), deal.end(), 0);
    // The fixed seed makes a failure come back on the same turn when the same build runs again.
    std::mt19937 rng(7);
    for (Draw_Card_Type draw : {Draw_Card_Type::One_Card, Draw_Card_Type::Three_Card}) {
        std::shuffle(deal.begin(), deal.end(), rng);
        KlondikeGame game = KlondikeGame::Deal(deal, GameType::Random_Game, draw);
        for (int turn = 0; turn < 300; ++turn) {
            // Collects every legal move by trying all stacks, positions and targets, so the play
            // needs no strategy and also reaches odd positions, such as cards taken off a
            // foundation.
            std::vector<std::tuple<int, int, int>> moves;
            for (int from = 0; from < KlondikeStacks::kCount; ++from)
                for (int position = 0; position < game.Count(from); ++position)
                    for (int to = 0; to < KlondikeStacks::kCount; ++to)
                        if (game.CanMove(from, position, to))
                            moves.emplace_back(from, position, to);
            // One turn in three taps the stock even when moves exist, which mixes draws and
            // recycles into the play. A refused tap does no harm: the unchanged table is simply
            // read back once more.
            if (moves.empty() || rng() % 3 == 0) {
                game.TapStock();
            } else {
                auto [from, position, to] = moves[rng() % moves.size()];
                game.Move(from, position, to);
            }
            // The links describe only where the cards lie, so the game type and draw mode are
            // passed in again. Score and history are not compared for the same reason.
            std::optional<KlondikeGame> read = KlondikeGame::FromLinks(game.Links(), game.type, game.drawType);
            ASSERT_TRUE(read) << "turn " << turn;
            ASSERT_EQ(read->stacks, game.stacks) << "turn " << turn;
        }
    }
}

TEST(KlondikeGameTest, BrokenSavedLinksMakeNoTable)
{
    std::vector<int> deal(KlondikeCard::kCount);
    std::iota(deal.begin(), deal.end(), 0);
    const std::vector<TableLink> sound =
        KlondikeGame::Deal(deal, GameType::Random_Game, Draw_Card_Type::One_Card).Links();
    // Shows first that the undamaged links are accepted, so a refusal below comes from the damage
    // and not from the setup.
    ASSERT_TRUE(KlondikeGame::FromLinks(sound, GameType::Random_Game, Draw_Card_Type::One_Card));
    const int pile = KlondikeStacks::kFirstTableau + 6; // seven cards
    // The table has one entry per card slot, followed by one entry per stack whose child is the
    // slot of the stack's bottom card. From there each child leads to the card above it.
    const int first = sound[KlondikeCard::kCount + pile].child;
    const int second = sound[first].child;
    struct Damage {
        const char* what;
        void (*apply)(std::vector<TableLink>&, int first, int second);
    };
    // Each damage breaks one rule on its own. The loop sends the second card back to the first,
    // which a reader that just follows children would never leave; cutting the first card's child
    // leaves the six cards above it unreachable; slot 70 names no card, as there are 52.
    const Damage damages[] = {
        {"a loop", [](std::vector<TableLink>& l, int first, int second) { l[second].child = first; }},
        {"a card cut off", [](std::vector<TableLink>& l, int first, int) { l[first].child = TableLink::kNone; }},
        {"a wrong stack", [](std::vector<TableLink>& l, int, int second) { l[second].stack = 0; }},
        {"a wrong parent", [](std::vector<TableLink>& l, int, int second) { l[second].parent = TableLink::kNone; }},
        {"a card twice", [](std::vector<TableLink>& l, int first, int second) { l[second].card = l[first].card; }},
        {"a slot out of range", [](std::vector<TableLink>& l, int first, int) { l[first].child = 70; }},
        {"a short table", [](std::vector<TableLink>& l, int, int) { l.pop_back(); }},
    };
    for (const Damage& damage : damages) {
        // Works on a fresh copy each time, so the damages do not add up.
        std::vector<TableLink> links = sound;
        damage.apply(links, first, second);
        EXPECT_FALSE(KlondikeGame::FromLinks(links, GameType::Random_Game, Draw_Card_Type::One_Card)) << damage.what;
    }
}

TEST(KlondikeGameTest, TheForcedFinishLiftsOneCardAndTheRestCloseUp)
{
    KlondikeGame game = Position(
        GameType::Random_Game,
        {{10, {{C(PokerSuit::Spade, 5), kDown}, {C(PokerSuit::Heart, 1), kDown}, {C(PokerSuit::Club, 4), kUp}}},
         {11, {{C(PokerSuit::Heart, 3), kUp}}}});
    // Gives the history one step, so that the check for an empty history after the lift means
    // something.
    ASSERT_TRUE(game.Move(11, 0, 10));
    const int score = game.score;
    std::optional<GameChange> change = game.Lift(C(PokerSuit::Heart, 1), 2);
    ASSERT_TRUE(change);
    // The ace of hearts lay face down with two cards on top, so the lift turns the ace itself. The
    // five of spades below stays face down, because the four of clubs closes up onto it.
    EXPECT_EQ(change->turnedUp, std::vector<int>{C(PokerSuit::Heart, 1)});
    EXPECT_EQ(game.stacks[2], (std::vector<GameCard>{{C(PokerSuit::Heart, 1), C(PokerSuit::Heart, 1), kUp}}));
    EXPECT_EQ(game.stacks[10], (std::vector<GameCard>{{C(PokerSuit::Spade, 5), C(PokerSuit::Spade, 5), kDown},
                                                      {C(PokerSuit::Club, 4), C(PokerSuit::Club, 4), kUp},
                                                      {C(PokerSuit::Heart, 3), C(PokerSuit::Heart, 3), kUp}}));
    // Unlike a normal move to a foundation, the lift earns no points.
    EXPECT_EQ(game.score, score);
    // The lift is no step of the history, so the steps before it cannot be taken back either.
    EXPECT_TRUE(game.history.empty());
    EXPECT_FALSE(game.Undo());
    EXPECT_FALSE(game.Lift(C(PokerSuit::Club, 4), 10)); // only to a foundation
}

} // namespace
