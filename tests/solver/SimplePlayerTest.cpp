/*
 * Sets up small deals and checks which moves TableHints offers and in what order, and that a
 * simple player's game comes out the same when its seed is used again. HintText joins the hints
 * into one string, so a comparison covers step, move and order together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDeals.h"
#include "solver/SimplePlayer.h"

namespace {

using solver::test::MakeDeal;

std::string HintText(const solver::Replayer& table)
{
    std::string out;
    for (const solver::Hint& h : solver::TableHints(table)) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(h.step) + ":" + solver::FormatMove(h.move);
    }
    return out;
}

TEST(SimplePlayer, HintsComeInTheTableOrder)
{
    // Both aces are offered for the lowest empty foundation only, before any
    // tableau move; the heart seven may go onto the spade eight.
    solver::Replayer table(MakeDeal({{"AS"}, {"?", "AH"}, {"?", "?", "8S"}, {"?", "?", "?", "7H"}}), 1);
    EXPECT_EQ(HintText(table), "1:6>0 1:7>0 2:9>8");
}

TEST(SimplePlayer, AWasteKingIsOfferedOnlyTheFirstEmptyPile)
{
    // Both aces leave for the foundations first, so piles 6 and 7 are empty when the king turns up
    // in the waste.
    solver::Replayer table(MakeDeal({{"AS"}, {"?", "AH"}}, {"KD"}), 1);
    ASSERT_TRUE(table.Apply({6, 0, 1}, nullptr));
    ASSERT_TRUE(table.Apply({7, 1, 1}, nullptr));
    ASSERT_TRUE(table.Apply({5, 4, 1}, nullptr));
    std::string hints = HintText(table);
    EXPECT_NE(hints.find("3:4>6"), std::string::npos) << hints;
    EXPECT_EQ(hints.find("3:4>7"), std::string::npos) << hints;
}

TEST(SimplePlayer, GamesAreReproducibleFromTheirSeed)
{
    // The stock starts with the ace, two and three of spades, which draw one turns up in playing
    // order.
    solver::Deal deal = MakeDeal({{"KS"}}, {"AS", "2S", "3S"});
    solver::PlayerOutcome a = solver::PlaySimpleGame(deal, 1, 12);
    solver::PlayerOutcome b = solver::PlaySimpleGame(deal, 1, 12);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.foundationCards, b.foundationCards);
    EXPECT_GE(a.foundationCards, 3);
}

} // namespace
