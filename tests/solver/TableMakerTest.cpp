/*
 * Tests the way from a numbered shuffle to finished deal tables: repeatable dealing, parallel work
 * handed out in order, evaluating candidates, dividing them among the tables and validating the
 * result. The validation tests use two candidates that the fixture really evaluates before each
 * test, and alter copies or table contents to provoke one particular message. The selection tests
 * use made-up win counts instead, so they need no solving. Tables hold pointers to candidates, so
 * the vectors that own the candidates must outlive the tables and must not grow meanwhile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "solver/DealGenerator.h"
#include "solver/DealGrader.h"
#include "solver/OrderedParallel.h"
#include "solver/TableMaker.h"

namespace {

TEST(DealGenerator, GivesTheSameShuffleEverywhere)
{
    // Pinned: the shipped tables are rebuilt from these shuffles, so a change
    // here changes every table.
    const solver::Deal expected = {27, 20, 23, 29, 39, 25, 8,  17, 7,  44, 4,  26, 10, 41, 51, 12, 48, 2,
                                   37, 35, 19, 9,  24, 3,  42, 13, 36, 47, 49, 18, 34, 1,  5,  40, 28, 6,
                                   38, 16, 43, 11, 21, 14, 31, 33, 50, 15, 30, 0,  32, 45, 22, 46};
    EXPECT_EQ(solver::GenerateDeal(1, 0), expected);
    // Changing the number alone or the seed alone must already give another shuffle.
    EXPECT_NE(solver::GenerateDeal(1, 1), expected);
    EXPECT_NE(solver::GenerateDeal(2, 0), expected);
}

TEST(OrderedParallel, EmitsInIndexOrderWhateverTheThreadCount)
{
    // One thread is the plain sequential case; with four, a later index can finish first and its
    // result has to wait for the earlier ones.
    for (int threads : {1, 4}) {
        std::vector<std::size_t> seen;
        solver::OrderedParallelFor<std::size_t>(
            200, threads, [](std::size_t i, int) { return i * i; },
            [&](std::size_t i, std::size_t v) {
                EXPECT_EQ(v, i * i);
                // The vector is appended to without a lock, which relies on the emitting calls not
                // overlapping.
                seen.push_back(i);
            });
        ASSERT_EQ(seen.size(), 200u);
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], i);
    }
}

class TableMakerValidate : public ::testing::Test {
protected:
    // Tries at most twelve numbers and stops at the second kept candidate. The fatal assertion
    // ends the test here if there are fewer, before a test body indexes kept_.
    void SetUp() override
    {
        for (std::uint64_t n = 0; n < 12 && kept_.size() < 2; ++n) {
            solver::Candidate c = solver::TableMaker::Evaluate(2024, n, 100'000);
            if (c.kept)
                kept_.push_back(c);
        }
        ASSERT_EQ(kept_.size(), 2u);
    }
    std::vector<solver::Candidate> kept_;
};

TEST_F(TableMakerValidate, AcceptsProvedDistinctDeals)
{
    std::vector<solver::DealTable> tables = {{"a.csv", {&kept_[0]}}, {"b.csv", {&kept_[1]}}};
    EXPECT_EQ(solver::TableMaker::Validate(tables), "");
    // Grading the same deal again must give the same wins, so that a stored grade can be checked
    // later.
    solver::DealGrade again = solver::GradeDeal(kept_[0].deal);
    EXPECT_EQ(kept_[0].grade.careful.wins, again.careful.wins);
    EXPECT_EQ(kept_[0].grade.simple.wins, again.simple.wins);
    EXPECT_EQ(kept_[0].grade.careful.games, solver::kGradeGames);
}

TEST_F(TableMakerValidate, RefusesADealOutsideItsBand)
{
    // A win count may belong to no band. The comparison with kHard is then false and hard becomes
    // the demanded band, which is still a wrong one for this deal.
    std::optional<solver::Band> band = solver::BandOfWins(kept_[0].grade.careful.wins);
    solver::Band other = band == solver::Band::kHard ? solver::Band::kEasy : solver::Band::kHard;
    std::vector<solver::DealTable> tables = {{"a.csv", {&kept_[1], &kept_[0]}, {std::nullopt, other}}};
    std::string problem = solver::TableMaker::Validate(tables);
    // A search with rfind from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(problem.rfind("a.csv line 2: careful player won", 0), 0u) << problem;
    // With its own band demanded the same table passes, which shows that the band was the only
    // objection.
    if (band) {
        tables[0].bands[1] = *band;
        EXPECT_EQ(solver::TableMaker::Validate(tables), "");
    }
}

TEST(TableMakerEvaluate, ACandidateNoBandWantsIsLeftUnsolved)
{
    solver::Candidate c;
    std::optional<solver::Band> band;
    // The loop ends right after the candidate that set the band, so c still holds it. Being kept
    // is not enough here, as a kept deal can lie outside the bands.
    for (std::uint64_t n = 0; n < 30 && !band; ++n) {
        c = solver::TableMaker::Evaluate(2024, n, 100'000);
        if (c.kept)
            band = solver::BandOfWins(c.grade.careful.wins);
    }
    ASSERT_TRUE(band);
    // With any switched off, a candidate is wanted only through the flag of its band.
    solver::Wanted none;
    none.any = false;
    solver::Candidate left = solver::TableMaker::Evaluate(2024, c.number, 100'000, none);
    EXPECT_FALSE(left.kept);
    EXPECT_EQ(left.grade.careful.games, 0);
    EXPECT_TRUE(left.drawOne.empty());
    solver::Wanted its = none;
    its.bands[static_cast<int>(*band)] = true;
    solver::Candidate taken = solver::TableMaker::Evaluate(2024, c.number, 100'000, its);
    EXPECT_TRUE(taken.kept);
    EXPECT_EQ(taken.grade.careful.wins, c.grade.careful.wins);
    EXPECT_EQ(taken.drawOne, c.drawOne);
    solver::Wanted others = none;
    // The opposite request: the other bands are wanted and the candidate's own is not, so it must
    // be refused although any is the only switch that is fully off.
    for (bool& b : others.bands)
        b = true;
    others.bands[static_cast<int>(*band)] = false;
    EXPECT_FALSE(solver::TableMaker::Evaluate(2024, c.number, 100'000, others).kept);
}

// Candidates with made-up grades, to watch how the tables are cut.
class TableMakerSelect : public ::testing::Test {
protected:
    // The number is the pool's size before adding, so it equals the candidate's index and shows
    // its place in candidate order.
    void Add(int carefulWins, int count)
    {
        for (int i = 0; i < count; ++i) {
            solver::Candidate c;
            c.number = pool_.size();
            c.kept = true;
            c.grade.careful.games = c.grade.simple.games = solver::kGradeGames;
            c.grade.careful.wins = carefulWins;
            c.grade.simple.wins = carefulWins / 2;
            pool_.push_back(c);
        }
    }
    // The pointers lead into pool_, and a later Add may move its elements, so fill the pool before
    // calling this.
    std::vector<const solver::Candidate*> Kept() const
    {
        std::vector<const solver::Candidate*> kept;
        for (const solver::Candidate& c : pool_)
            kept.push_back(&c);
        return kept;
    }
    // Fourteen daily lines are two whole weeks, so each weekday occurs twice.
    static solver::MakerOptions Small()
    {
        solver::MakerOptions o;
        o.tutorial = 2;
        o.winning = 3;
        o.daily = 14;
        o.monthly = 2;
        return o;
    }
    std::vector<solver::Candidate> pool_;
};

TEST_F(TableMakerSelect, EachTableAndEachDailyLineGetsItsBand)
{
    // Interleaved, so candidate order and band order differ.
    for (int round = 0; round < 7; ++round) {
        // The candidates with 6 wins are just enough: of seven, the winning table takes number 1,
        // and four weekend lines and two monthly deals need the other six.
        for (int wins : {0, 6, 11, 16, 21, 26, 31})
            Add(wins, 1);
    }
    Add(32, 2); // the easiest come last but still make the tutorial
    solver::TableMaker maker(Small());
    std::array<std::size_t, solver::kBandCount> lacking{};
    std::vector<solver::DealTable> tables = maker.Select(Kept(), &lacking);
    EXPECT_EQ(lacking, (std::array<std::size_t, solver::kBandCount>{}));
    ASSERT_EQ(tables[0].deals.size(), 2u);
    EXPECT_EQ(tables[0].deals[0]->grade.careful.wins, 32);
    EXPECT_EQ(tables[0].deals[1]->grade.careful.wins, 32);
    // The winning table takes the first deals whatever their difficulty.
    ASSERT_EQ(tables[1].deals.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(tables[1].deals[i]->number, i);
    ASSERT_EQ(tables[2].deals.size(), 14u);
    const int kWeek[7] = {31, 26, 21, 16, 11, 6, 6}; // Monday ... Sunday
    for (std::size_t line = 0; line < 14; ++line) {
        // The weekday is looked up for each line, so the first line need not be a Monday.
        EXPECT_EQ(tables[2].deals[line]->grade.careful.wins, kWeek[solver::WeekdayOfDailyLine(line)])
            << "line " << line;
    }
    // Tables 3 to 5 are the monthly ones, from easy to hard.
    const int kMonthly[3] = {31, 16, 6};
    for (int m = 0; m < 3; ++m) {
        ASSERT_EQ(tables[3 + m].deals.size(), 2u);
        for (const solver::Candidate* c : tables[3 + m].deals)
            EXPECT_EQ(c->grade.careful.wins, kMonthly[m]);
    }
}

TEST_F(TableMakerSelect, SaysWhichBandIsShort)
{
    // The three candidates without a win come first and fill the winning table, so they use up
    // nothing that a band needs. That leaves five with 6 wins for hard and three with 31 for easy,
    // while the four with 16 are exactly enough for normal.
    for (int wins : {0, 0, 0, 31, 31, 31, 26, 26, 21, 21, 16, 16, 16, 16, 11, 11, 6, 6, 6, 6, 6})
        Add(wins, 1);
    Add(32, 2);
    solver::TableMaker maker(Small());
    std::array<std::size_t, solver::kBandCount> lacking{};
    maker.Select(Kept(), &lacking);
    // Hard serves two monthly deals and the two weekend days of each week.
    EXPECT_EQ(lacking[static_cast<int>(solver::Band::kHard)], 1u);
    // Easy serves two monthly deals and two Mondays, four in all, and has three.
    EXPECT_EQ(lacking[static_cast<int>(solver::Band::kEasy)], 4u - 3u);
    EXPECT_EQ(lacking[static_cast<int>(solver::Band::kNormal)], 0u);
}

TEST_F(TableMakerValidate, RefusesADealInTwoTables)
{
    // The repeated deal is in another table, so duplicates must be tracked across tables; the
    // message names the later place.
    std::vector<solver::DealTable> tables = {{"a.csv", {&kept_[0]}}, {"b.csv", {&kept_[1], &kept_[0]}}};
    EXPECT_EQ(solver::TableMaker::Validate(tables), "b.csv line 2: deal appears twice");
}

TEST_F(TableMakerValidate, RefusesADealWithoutAReplayableProof)
{
    solver::Candidate unproved = kept_[1];
    // Without its last move the draw-three solution stops short of the win. The draw-one solution
    // stays whole, so the message must single out draw three.
    unproved.drawThree.pop_back();
    std::vector<solver::DealTable> tables = {{"a.csv", {&kept_[0], &unproved}}};
    std::string problem = solver::TableMaker::Validate(tables);
    EXPECT_EQ(problem.rfind("a.csv line 2: draw-three solution does not replay", 0), 0u) << problem;
    // Starting again from the intact candidate leaves the kept flag as the only thing wrong.
    unproved = kept_[1];
    unproved.kept = false;
    tables = {{"a.csv", {&unproved}}};
    EXPECT_EQ(solver::TableMaker::Validate(tables), "a.csv line 1: deal not proved winnable");
}

TEST_F(TableMakerValidate, RefusesAMalformedDeal)
{
    solver::Candidate broken = kept_[0];
    // Slot 5 now repeats the card of slot 6, so one card occurs twice and another is gone.
    broken.deal[5] = broken.deal[6];
    std::vector<solver::DealTable> tables = {{"a.csv", {&broken}}};
    std::string problem = solver::TableMaker::Validate(tables);
    EXPECT_EQ(problem.rfind("a.csv line 1: malformed deal line (duplicate", 0), 0u) << problem;
}

} // namespace
