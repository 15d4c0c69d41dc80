/*
 * Plays short move lists on laid-out deals and checks which move the Replayer refuses and why. A
 * table of cases names the known cards of a deal, MakeDeal builds the deal, and Moves turns a line
 * of text into moves that are applied one after another up to the first refusal. Each case starts
 * with a fresh table, so no state passes between cases. Two further tests pin down where the slots
 * of a deal land and what CheckSolution says about a list that breaks a rule or stops early.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestDeals.h"
#include "solver/Replayer.h"

namespace {

using solver::test::MakeDeal;

// Piles are listed from the bottom card, the last one face up, with "?" for a card the case leaves
// open; the stock is listed in draw order. Moves are written from>to, with xN for several cards,
// where 0 to 3 are foundations, 4 the waste, 5 the stock and 6 to 12 the piles.
struct RuleCase {
    const char* name;
    std::vector<std::vector<std::string>> piles;
    std::vector<std::string> stock;
    int draw;
    std::string moves;
    int failsAt;        // 1-based move that must be refused; 0 when all are legal
    std::string reason; // part of the refusal
};

std::vector<solver::TableMove> Moves(const std::string& text)
{
    std::vector<solver::TableMove> out;
    std::istringstream in(text);
    for (std::string token; in >> token;)
        out.push_back(*solver::ParseMove(token));
    return out;
}

// The trailing space lets more moves be appended, as in Draws(8) + "4>5".
std::string Draws(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "5>4 ";
    return s;
}

TEST(Replayer, AppliesTheTableRules)
{
    // The counts of draws follow from a stock of 24: draw three empties it in 8 taps, so a ninth
    // is refused, and draw one in 24. A recycle turns cards at once but leaves others in the
    // stock, so a second one is refused, at move 8 + 2 = 10.
    const RuleCase cases[] = {
        {"an ace goes to any empty foundation", {{"AS"}}, {}, 1, "6>2", 0, ""},
        {"a two needs its ace", {{"2S"}}, {}, 1, "6>0", 1, "foundation"},
        {"a foundation builds up in suit", {{"AS"}, {"?", "2S"}}, {}, 1, "6>0 7>0", 0, ""},
        {"a foundation refuses another suit", {{"AS"}, {"?", "2C"}}, {}, 1, "6>0 7>0", 2, "foundation"},
        {"piles build down in alternating colours", {{"8S"}, {"?", "7H"}}, {}, 1, "7>6", 0, ""},
        {"piles refuse the same colour", {{"8S"}, {"?", "7C"}}, {}, 1, "7>6", 1, "pile"},
        {"piles refuse a wrong rank", {{"8S"}, {"?", "6H"}}, {}, 1, "7>6", 1, "pile"},
        {"a king goes to an empty pile", {{"AS"}, {"?", "KH"}}, {}, 1, "6>0 7>6", 0, ""},
        {"only a king goes to an empty pile", {{"AS"}, {"?", "QH"}}, {}, 1, "6>0 7>6", 2, "pile"},
        {"the uncovered card turns face up", {{"8S"}, {"7H", "AS"}}, {}, 1, "7>0 7>6", 0, ""},
        {"a face-down card cannot move", {{"8S"}, {"7H", "AS"}}, {}, 1, "7>6x2", 1, "face down"},
        {"a run moves with its count",
         {{"8S"}, {"?", "7H"}, {"?", "?", "9D"}, {"?", "?", "?", "9H"}},
         {},
         1,
         "6>8 7>8 8>9x2",
         0,
         ""},
        {"without a count one card moves",
         {{"8S"}, {"?", "7H"}, {"?", "?", "9D"}, {"?", "?", "?", "9H"}},
         {},
         1,
         "6>8 7>8 8>9",
         3,
         "pile"},
        {"a foundation card comes back down", {{"AH"}, {"?", "2H"}, {"?", "?", "3S"}}, {}, 1, "6>0 7>0 0>8", 0, ""},
        {"a run never goes to a foundation",
         {{"2S"}, {"?", "AH"}, {"?", "?", "AS"}},
         {},
         1,
         "8>0 7>6 6>0x2",
         3,
         "several"},
        {"draw one shows the first stock card", {}, {"AS", "2D", "3C"}, 1, "5>4 4>0", 0, ""},
        {"draw three shows the third card", {}, {"AS", "2D", "3C"}, 3, "5>4 4>0", 2, "foundation"},
        {"draw three plays the third card", {}, {"2D", "3C", "AS"}, 3, "5>4 4>0", 0, ""},
        {"the waste gives one card at a time", {{"8S"}}, {"7H", "6C"}, 1, "5>4 5>4 4>6x2", 3, "several"},
        {"recycle needs an empty stock", {}, {}, 1, "4>5", 1, "stock has cards"},
        {"a second recycle waits for an empty stock", {}, {}, 3, Draws(8) + "4>5 4>5", 10, "stock has cards"},
        {"recycle restores the order and draws at once", {}, {"AS"}, 1, Draws(24) + "4>5 4>0", 0, ""},
        {"recycle in draw three draws three", {}, {"2D", "3C", "AS"}, 3, Draws(8) + "4>5 4>0", 0, ""},
        {"the stock runs out", {}, {}, 3, Draws(9), 9, "empty stock"},
        {"nothing goes onto the waste", {{"KS"}}, {}, 1, "6>4", 1, "waste"},
        {"an empty pile gives nothing", {{"AS"}}, {}, 1, "6>0 6>1", 2, "empty"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        solver::Replayer table(MakeDeal(c.piles, c.stock), c.draw);
        std::vector<solver::TableMove> moves = Moves(c.moves);
        // Stays 0 when every move is accepted, which is how failsAt marks a legal line.
        int refused = 0;
        std::string why;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (!table.Apply(moves[i], &why)) {
                refused = static_cast<int>(i + 1);
                break;
            }
        }
        EXPECT_EQ(refused, c.failsAt) << why;
        if (c.failsAt) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
}

TEST(Replayer, LaysOutTheDealAsTheTableDoes)
{
    // Each card equals its slot number, so the indices checked below can be read as slots.
    solver::Deal deal;
    for (int i = 0; i < 52; ++i)
        deal[i] = static_cast<std::uint8_t>(i);
    solver::Replayer table(deal, 1);
    // Slot 51 (the diamond king) alone on the first pile; slots 30..24 on the seventh, 24 face up.
    ASSERT_EQ(table.Stack(6).size(), 1u);
    EXPECT_EQ(table.Stack(6)[0].index, 51);
    EXPECT_TRUE(table.Stack(6)[0].faceUp);
    ASSERT_EQ(table.Stack(12).size(), 7u);
    EXPECT_EQ(table.Stack(12).front().index, 30);
    EXPECT_EQ(table.Stack(12).back().index, 24);
    EXPECT_FALSE(table.Stack(12)[5].faceUp);
    EXPECT_TRUE(table.Stack(12)[6].faceUp);
    // The stock holds slots 0..23 with 23 on top.
    ASSERT_EQ(table.Stack(5).size(), 24u);
    EXPECT_EQ(table.Stack(5).back().index, 23);
    ASSERT_TRUE(table.Apply({5, 4, 1}, nullptr));
    EXPECT_EQ(table.Stack(4).back().index, 23);
}

TEST(Replayer, CheckSolutionNamesTheFailingMove)
{
    // The draw is legal and the lone two then fails as move 2. The second list breaks no rule but
    // leaves cards unplayed, which is refused as well.
    solver::Deal deal = MakeDeal({{"2S"}});
    EXPECT_EQ(solver::CheckSolution(deal, 1, {{5, 4, 1}, {6, 0, 1}}),
              "card does not fit the foundation at move 2 (6>0)");
    EXPECT_EQ(solver::CheckSolution(deal, 1, {{5, 4, 1}}), "cards left off the foundations after move 1");
}

} // namespace
