/*
 * Checks the text forms of deals and moves by reading them and writing them back. The deal cases
 * all start from one valid line, the numbers 0 to 51 in order, and spoil a single thing in it, so
 * the exact error text shows which rule refused it.
 */
#include <gtest/gtest.h>

#include <string>

#include "solver/DealParser.h"
#include "solver/TableMove.h"

namespace {

std::string Ascending()
{
    std::string s;
    for (int i = 0; i < 52; ++i)
        s += (i ? "," : "") + std::to_string(i);
    return s;
}

TEST(DealParser, ReadsTheAscendingDealAndIgnoresTrailingWhiteSpace)
{
    for (std::string tail : {"", "\r", "  \t\r"}) {
        solver::DealParseResult r = solver::ParseDeal(Ascending() + tail);
        ASSERT_TRUE(r.ok) << r.error;
        for (int i = 0; i < 52; ++i)
            EXPECT_EQ(r.deal[i], i);
        // Writing the deal back gives the line without its tail.
        EXPECT_EQ(solver::FormatDeal(r.deal), Ascending());
    }
}

struct BadLine {
    std::string line;
    std::string error;
};

TEST(DealParser, NamesWhatIsWrongWithAMalformedLine)
{
    std::string ok = Ascending();
    // Cuts the line at its last comma, leaving 0 to 50, so a case can supply its own 52nd entry.
    std::string without51 = ok.substr(0, ok.rfind(','));
    // White space is ignored only at the end of the line, so " 51" is junk. A semicolon does not
    // separate, which makes "50;51" one entry. In the last case substr(4) drops "0,1,", leaving
    // the second place empty; positions count from 1.
    const BadLine cases[] = {
        {"", "empty line"},
        {"   ", "empty line"},
        {without51, "too few numbers (51 of 52)"},
        {ok + ",0", "too many numbers (53 of 52)"},
        {without51 + ",7", "duplicate 7"},
        {without51 + ",52", "out of range 52"},
        {without51 + ",99999", "out of range 99999"},
        {without51 + ",x", "junk text \"x\""},
        {without51 + ",-1", "junk text \"-1\""},
        {without51 + ", 51", "junk text \" 51\""},
        {without51 + ";51", "junk text \"50;51\""},
        {"0,," + ok.substr(4), "empty number at position 2"},
    };
    for (const BadLine& c : cases) {
        solver::DealParseResult r = solver::ParseDeal(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_EQ(r.error, c.error) << c.line;
    }
}

TEST(TableMove, ReadsAndWritesMoves)
{
    // A move without a count means one card, and FormatMove leaves the count out again for one.
    EXPECT_EQ(solver::ParseMove("5>4"), (solver::TableMove{5, 4, 1}));
    EXPECT_EQ(solver::ParseMove("12>6x3"), (solver::TableMove{12, 6, 3}));
    EXPECT_EQ(solver::FormatMove({12, 6, 3}), "12>6x3");
    EXPECT_EQ(solver::FormatMove({4, 0, 1}), "4>0");
    // Stacks run from 0 to 12, so 13 is refused, as is a count of zero. Unlike a deal line, a move
    // may not end in a space.
    for (const char* bad : {"", "5", "5>", ">4", "5>4x", "5>4x0", "13>4", "5>4 ", "a>b", "5>4y2"}) {
        EXPECT_FALSE(solver::ParseMove(bad).has_value()) << bad;
    }
}

} // namespace
