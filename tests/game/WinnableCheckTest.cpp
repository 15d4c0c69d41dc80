// The solver's verdict on a game under way, taken from the table's model:
// its wins replay move by move on the model, its losses hold against the
// plain search, and the worker gives only the newest position's answer.
#include "game/helpers/WinnableCheck.h"
#include "game/rules/KlondikeCard.h"

#include "game/rules/KlondikeRules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <numeric>
#include <vector>

#include "solver/Rng.h"

namespace {

// Shuffles from the last place down, swapping place i with one from 0 to i. The order depends on
// the given generator alone, whereas the result of std::shuffle may differ between standard
// libraries.
std::vector<int> Shuffled(solver::Rng& rng)
{
    std::vector<int> deal(52);
    std::iota(deal.begin(), deal.end(), 0);
    for (int i = 51; i > 0; --i)
        std::swap(deal[i], deal[rng.Below(static_cast<std::uint32_t>(i + 1))]);
    return deal;
}

// A random legal step: a move three times in four when there is one, else a stock tap.
bool RandomStep(KlondikeGame& game, solver::Rng& rng)
{
    // Collects the triples of pile, position and target that the model itself accepts, so a random
    // game stays within its rules, moves off the foundations included.
    std::vector<std::array<int, 3>> moves;
    for (int from = 0; from < KlondikeStacks::kCount; ++from)
        for (int position = 0; position < game.Count(from); ++position)
            for (int to = 0; to < KlondikeStacks::kCount; ++to)
                if (game.CanMove(from, position, to))
                    moves.push_back({from, position, to});
    if (!moves.empty() && rng.Below(4) != 0) {
        const auto& m = moves[rng.Below(static_cast<std::uint32_t>(moves.size()))];
        return game.Move(m[0], m[1], m[2]).has_value();
    }
    // A tap that the model refuses gives false and leaves the step without effect; the caller
    // simply goes on to the next.
    return game.TapStock().has_value();
}

// Plays the solver's moves on the model; true when every one is taken and the game ends won.
bool ReplayWins(KlondikeGame game, const std::vector<solver::TableMove>& moves)
{
    // The solver numbers the foundations by suit for the suits already up, then as suits go up.
    std::vector<int> slotSuit;
    // Looping over suits first puts the slots in suit order wherever the piles stand. With suit 3
    // on pile 0 and suit 1 on pile 2 the list becomes {1, 3}, so the solver's slot 0 means pile 2.
    for (int suit = 0; suit < 4; ++suit)
        for (int f = 0; f < 4; ++f)
            if (game.Count(f) > 0 && static_cast<int>(KlondikeCard::Suit(game.stacks[f][0].card)) == suit)
                slotSuit.push_back(suit);
    // Finds the model's pile for a suit: the one that already holds it, else the first empty one,
    // else -1.
    auto foundationOf = [&](int suit) {
        for (int f = 0; f < 4; ++f)
            if (game.Count(f) > 0 && static_cast<int>(KlondikeCard::Suit(game.stacks[f][0].card)) == suit)
                return f;
        for (int f = 0; f < 4; ++f)
            if (game.Count(f) == 0)
                return f;
        return -1;
    };
    for (const solver::TableMove& m : moves) {
        // The solver's 5 to 4 is a draw from stock to waste and 4 to 5 a recycle. The model has
        // one call for both, so the state of the stock is checked first: a tap on an empty stock
        // would recycle and pass for a draw.
        if (m.from == 5 && m.to == 4) {
            if (game.Count(KlondikeStacks::kStock) == 0 || !game.TapStock())
                return false;
            continue;
        }
        if (m.from == 4 && m.to == 5) {
            if (game.Count(KlondikeStacks::kStock) != 0 || !game.TapStock())
                return false;
            continue;
        }
        int from = m.from, to = m.to;
        if (from < 4) {
            if (from >= static_cast<int>(slotSuit.size()))
                return false;
            from = foundationOf(slotSuit[from]);
        }
        if (from < 0 || game.Count(from) < m.count)
            return false;
        // The solver counts cards from the top and the model wants the position of the lowest one
        // moved: 3 cards from a pile of 7 start at position 4.
        int position = game.Count(from) - m.count;
        if (to < 4) {
            // The suit is read from the moving card before the move, while it still lies at this
            // position.
            int suit = static_cast<int>(KlondikeCard::Suit(game.stacks[from][position].card));
            // A target equal to the number of known slots opens a new one. With {1, 3}, a card of
            // suit 0 sent to slot 2 gives {1, 3, 0}; slot 3 would be refused below, as would slot
            // 0, which belongs to suit 1.
            if (to == static_cast<int>(slotSuit.size()))
                slotSuit.push_back(suit);
            if (to >= static_cast<int>(slotSuit.size()) || slotSuit[to] != suit)
                return false;
            to = foundationOf(suit);
        }
        if (!game.Move(from, position, to))
            return false;
    }
    // Legal moves alone prove nothing; they must also finish the game.
    return game.IsWon();
}

TEST(WinnableCheck, WinsReplayOnTheModelAndLossesHoldAgainstThePlainSearch)
{
    struct Mode {
        const char* name;
        Draw_Card_Type draw;
        solver::DrawMode solverDraw;
    };
    const Mode modes[] = {{"one card", Draw_Card_Type::One_Card, solver::DrawMode::kOne},
                          {"three cards", Draw_Card_Type::Three_Card, solver::DrawMode::kThree}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        // Fixed seeds make a failing game number repeatable.
        solver::Rng rng(mode.draw == Draw_Card_Type::One_Card ? 2201 : 2203);
        int wins = 0, losses = 0;
        for (int g = 0; g < 60; ++g) {
            KlondikeGame game = KlondikeGame::Deal(Shuffled(rng), GameType::Random_Game, mode.draw);
            // Between 0 and 79 random steps, so positions range from a fresh deal to a game well
            // under way.
            int length = static_cast<int>(rng.Below(80));
            for (int step = 0; step < length && !game.IsWon(); ++step)
                RandomStep(game, rng);
            std::optional<solver::Position> position = WinnableCheck::PositionOf(game);
            ASSERT_TRUE(position) << "a played position is one the solver takes";
            // A search that reaches its node limit without a verdict counts as neither a win nor a
            // loss.
            solver::Solver solver(mode.solverDraw, {.maxNodes = 200'000});
            solver::SolveResult result = solver.SolvePosition(*position);
            if (result.status == solver::SolveStatus::kWon) {
                ++wins;
                EXPECT_TRUE(ReplayWins(game, result.moves))
                    << "game " << g << ": " << solver::FormatMoves(result.moves);
            } else if (result.status == solver::SolveStatus::kLost) {
                ++losses;
                // The check searches without pruning, so a position lost by a pruning mistake
                // could show up as won. It gets ten times the nodes but may still run out, which
                // is why anything except a win is accepted.
                solver::Solver plain(mode.solverDraw, {.maxNodes = 2'000'000, .usePruning = false});
                EXPECT_NE(plain.SolvePosition(*position).status, solver::SolveStatus::kWon) << "game " << g;
            }
        }
        // Both verdicts must have been exercised for the checks above to mean anything.
        EXPECT_GT(wins, 0);
        EXPECT_GT(losses, 0);
    }
}

TEST(WinnableCheck, RefusesTablesTheSearchCannotTellApart)
{
    struct Case {
        const char* name;
        void (*edit)(KlondikeGame&);
    };
    const Case cases[] = {
        {"a face-down card on a face-up one",
         [](KlondikeGame& g) {
             // The lowest card is turned up and the one on it down, the reverse of how a pile is
             // dealt.
             g.stacks[12][0].faceUp = true;
             g.stacks[12][1].faceUp = false;
         }},
        {"more face-down cards than the pile was dealt",
         [](KlondikeGame& g) {
             GameCard c = g.stacks[5].back();
             g.stacks[5].pop_back();
             c.faceUp = false;
             // Pile 6 is the first of the table and is dealt a single card, face up. One face-down
             // card slipped beneath it is already one more than it can have had.
             g.stacks[6].insert(g.stacks[6].begin(), c);
         }},
        {"face-up cards that are not a run (the search's piles hold a run of thirteen at most)",
         [](KlondikeGame& g) {
             std::vector<GameCard>& stock = g.stacks[5];
             // The search finds a card because at most two cards of the deck fit on a given one,
             // and the stock holds far more after a deal.
             auto misfit = std::find_if(stock.begin(), stock.end(), [&](const GameCard& c) {
                 return !KlondikeRules::CanPlaceOnTableau(c.card, g.stacks[12].back().card);
             });
             // Copied before the erase, which invalidates the iterator.
             GameCard c = *misfit;
             stock.erase(misfit);
             c.faceUp = true;
             g.stacks[12].push_back(c);
         }},
        {"a foundation out of order",
         [](KlondikeGame& g) {
             GameCard c = g.stacks[5].back();
             g.stacks[5].pop_back();
             c.faceUp = true;
             g.stacks[0].push_back(c);
         }},
    };
    std::vector<int> deal(52);
    std::iota(deal.begin(), deal.end(), 0);
    // The unedited deal must be accepted first, so that each refusal below comes from its edit.
    ASSERT_TRUE(WinnableCheck::PositionOf(KlondikeGame::Deal(deal, GameType::Random_Game, Draw_Card_Type::One_Card)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KlondikeGame game = KlondikeGame::Deal(deal, GameType::Random_Game, Draw_Card_Type::One_Card);
        c.edit(game);
        EXPECT_FALSE(WinnableCheck::PositionOf(game));
    }
}

TEST(WinnableCheck, AVegasWinThatNeedsARecycleIsNoProof)
{
    // Three suits up; the spades in the waste, the ace at the bottom and the
    // two on top, so only a recycle brings the ace up.
    auto table = [](GameType type) {
        KlondikeGame game = KlondikeGame::Deal(std::vector<int>{}, type, Draw_Card_Type::One_Card);
        for (int suit = 1; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                int card = KlondikeCard::Of(static_cast<PokerSuit>(suit), rank);
                game.stacks[suit].push_back({card, card, true});
            }
        std::vector<GameCard>& waste = game.stacks[KlondikeStacks::kWaste];
        // Card 0 is the ace and goes in first, at the bottom. The loop then adds ranks 13 down to
        // 2 as cards 12 down to 1, leaving the two on top. After one recycle the ace is drawn
        // first, the rest return to the waste in the same order, and 2 to 13 go up from its top.
        waste.push_back({0, 0, true});
        for (int rank = 13; rank >= 2; --rank)
            waste.push_back({rank - 1, rank - 1, true});
        return game;
    };
    struct Case {
        const char* name;
        GameType type;
        Winnability verdict;
    };
    // The cards are the same in both cases, so the game type alone turns the verdict. Under Vegas
    // it is Unknown and not a loss.
    const Case cases[] = {{"standard", GameType::Random_Game, Winnability::Winnable},
                          {"vegas, no recycle allowed", GameType::Vegas_Game, Winnability::Unknown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        solver::Solver solver(solver::DrawMode::kOne, {.maxNodes = 10'000});
        EXPECT_EQ(WinnableCheck::Judge(table(c.type), solver), c.verdict);
    }
}

TEST(WinnableCheck, TheWorkerAnswersOnlyTheNewestPosition)
{
    solver::Rng rng(77);
    std::vector<KlondikeGame> games;
    for (int i = 0; i < 6; ++i)
        games.push_back(KlondikeGame::Deal(Shuffled(rng), GameType::Random_Game, Draw_Card_Type::Three_Card));
    WinnableCheck check;
    // Generations run from 1 while the list starts at 0. The calls follow each other without
    // waiting, so later positions arrive while earlier ones may still be in work.
    for (std::uint64_t g = 1; g <= games.size(); ++g)
        check.Check(games[g - 1], g, 5.0);
    // Take does not wait here, so the worker must have finished before the answer is collected.
    while (check.Busy())
        std::this_thread::yield();
    std::optional<WinnableAnswer> answer = check.Take();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->generation, games.size());
    // The expected verdict is worked out on this thread under the same limit of 5.0, so the test
    // needs no fixed verdict for the deal.
    solver::Solver solver(solver::DrawMode::kThree, WinnableCheck::Limits(5.0, nullptr));
    EXPECT_EQ(answer->verdict, WinnableCheck::Judge(games.back(), solver));
    EXPECT_FALSE(check.Take()) << "an answer is given once";
}

} // namespace
