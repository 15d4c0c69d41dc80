/*
 * Checks the deal tables that go with the game: their form, that no deal repeats, that sampled
 * deals can be won, and that their difficulty fits their use. The files are read once into
 * contents_, which all tests share, and Lines cuts one of them into lines when a test asks.
 * Solvability is shown by solving a deal and replaying the moves, difficulty by counting a
 * player's wins over graded games. Apart from the tutorial table, solving and grading touch only
 * samples, taken at fixed steps or from a fixed seed, so each run picks the same lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "solver/DealGrader.h"
#include "solver/DealParser.h"
#include "solver/DealTiers.h"
#include "solver/Replayer.h"
#include "solver/Rng.h"
#include "solver/Solver.h"

namespace {

// With exact set, minSize is the required number of lines and not just a lower limit.
struct ShippedTable {
    const char* file;
    std::size_t minSize;
    bool exact;
};

// The sampling test picks from here by k % 6, so the number of entries must match it. 7301 is 7 *
// 1043, whole weeks, which the daily test needs.
constexpr ShippedTable kTables[] = {
    {"tutorial_levels.csv", 20, true},
    {"winning_solitaire_datas.csv", 10000, false},
    {"daily_solitaire_datas.csv", 7301, false},
    {"monthly_activitys/easy_solitaire_datas.csv", 2000, false},
    {"monthly_activitys/normal_solitaire_datas.csv", 2000, false},
    {"monthly_activitys/hard_solitaire_datas.csv", 2000, false},
};

class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const ShippedTable& table : kTables) {
            // Binary mode keeps a carriage return visible to the test for it. A file that cannot
            // be opened leaves an empty text, which the first test rejects.
            std::ifstream in(std::string(SOLVER_TABLES_DIR) + "/" + table.file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            contents_[table.file] = text.str();
        }
    }
    static std::vector<std::string> Lines(const std::string& file)
    {
        std::vector<std::string> lines;
        std::istringstream in(contents_[file]);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static std::map<std::string, std::string> contents_;
};

std::map<std::string, std::string> ShippedTables::contents_;

TEST_F(ShippedTables, EveryLineIsACanonicalDealLine)
{
    for (const ShippedTable& table : kTables) {
        SCOPED_TRACE(table.file);
        const std::string& text = contents_[table.file];
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find('\r'), std::string::npos);
        std::vector<std::string> lines = Lines(table.file);
        if (table.exact) {
            EXPECT_EQ(lines.size(), table.minSize);
        } else {
            EXPECT_GE(lines.size(), table.minSize);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            solver::DealParseResult r = solver::ParseDeal(lines[i]);
            ASSERT_TRUE(r.ok) << "line " << i + 1 << ": " << r.error;
            // Writing the parsed deal out again must give the same text. So equal deals have equal
            // lines, and NoDealAppearsTwice can compare text alone.
            ASSERT_EQ(solver::FormatDeal(r.deal), lines[i]) << "line " << i + 1;
        }
    }
}

TEST_F(ShippedTables, NoDealAppearsTwice)
{
    std::map<std::string, std::string> where;
    for (const ShippedTable& table : kTables) {
        std::vector<std::string> lines = Lines(table.file);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string here = std::string(table.file) + ":" + std::to_string(i + 1);
            // When the line is already there, emplace keeps the old entry, so it->second is the
            // first place.
            auto [it, fresh] = where.emplace(lines[i], here);
            EXPECT_TRUE(fresh) << here << " repeats " << it->second;
        }
    }
}

TEST_F(ShippedTables, SampledDealsAreWonInBothDrawModes)
{
    // 20 deals, seeded, spread over all six tables; each is solved again here
    // and its solutions are replayed by the independent checker.
    solver::Rng rng(4242);
    solver::Solver one(solver::DrawMode::kOne, {200'000, 0});
    solver::Solver three(solver::DrawMode::kThree, {200'000, 0});
    for (int k = 0; k < 20; ++k) {
        // The 20 deals fall on the tables in turn: four each for the first two, three for the
        // others.
        const ShippedTable& table = kTables[k % 6];
        std::vector<std::string> lines = Lines(table.file);
        ASSERT_FALSE(lines.empty());
        std::size_t i = rng.Below(static_cast<std::uint32_t>(lines.size()));
        SCOPED_TRACE(std::string(table.file) + ":" + std::to_string(i + 1));
        solver::Deal deal = solver::ParseDeal(lines[i]).deal;
        solver::SolveResult r1 = one.Solve(deal);
        ASSERT_EQ(r1.status, solver::SolveStatus::kWon);
        EXPECT_EQ(solver::CheckSolution(deal, 1, r1.moves), "");
        solver::SolveResult r3 = three.Solve(deal);
        ASSERT_EQ(r3.status, solver::SolveStatus::kWon);
        EXPECT_EQ(solver::CheckSolution(deal, 3, r3.moves), "");
    }
}

TEST_F(ShippedTables, TutorialDealsAreWonByBothPlayers)
{
    for (const std::string& line : Lines("tutorial_levels.csv")) {
        solver::Deal deal = solver::ParseDeal(line).deal;
        // Other seeds than the grade's own: they must be easy, not lucky.
        EXPECT_GE(solver::GradeCareful(deal, 99).wins, solver::kGradeGames - 1) << line;
        // The simple player may lose one game more than the careful one.
        EXPECT_GE(solver::GradeSimple(deal, 99).wins, solver::kGradeGames - 2) << line;
    }
}

// Counts the wins with the seed GradeSeed derives from the deal, so the seed need not be stored
// beside the line.
int CarefulWins(const std::string& line)
{
    solver::Deal deal = solver::ParseDeal(line).deal;
    return solver::GradeCareful(deal, solver::GradeSeed(deal)).wins;
}

TEST_F(ShippedTables, MonthlyDealsAreInTheirBands)
{
    const std::pair<const char*, solver::Band> kMonthly[] = {
        {"monthly_activitys/easy_solitaire_datas.csv", solver::Band::kEasy},
        {"monthly_activitys/normal_solitaire_datas.csv", solver::Band::kNormal},
        {"monthly_activitys/hard_solitaire_datas.csv", solver::Band::kHard},
    };
    for (const auto& [file, band] : kMonthly) {
        std::vector<std::string> lines = Lines(file);
        for (std::size_t i = 0; i < lines.size(); i += 97) {
            EXPECT_EQ(solver::BandOfWins(CarefulWins(lines[i])), band) << file << ":" << i + 1;
        }
    }
}

TEST_F(ShippedTables, TheWinningTableKeepsASpread)
{
    std::vector<std::string> lines = Lines("winning_solitaire_datas.csv");
    std::set<std::optional<solver::Band>> seen;
    for (std::size_t i = 0; i < lines.size(); i += 211)
        seen.insert(solver::BandOfWins(CarefulWins(lines[i])));
    EXPECT_TRUE(seen.count(solver::Band::kEasy));
    EXPECT_TRUE(seen.count(solver::Band::kNormal));
    // BandOfWins gives nullopt for a win count in no band; either that or a hard deal will do
    // here.
    EXPECT_TRUE(seen.count(solver::Band::kHard) || seen.count(std::nullopt));
}

TEST_F(ShippedTables, TheDailyDealEasesInOnMondaysAndBitesOnWeekends)
{
    using namespace std::chrono;
    std::vector<std::string> lines = Lines("daily_solitaire_datas.csv");
    ASSERT_EQ(lines.size() % 7, 0u) << "only then does every line keep its weekday";
    // The game's rule: the line of a day is its days since 1 January 2017 modulo the length.
    const sys_days first = year{2017} / January / 1;
    std::map<std::size_t, solver::Band> bandOfLine;
    for (sys_days day = first; day <= sys_days{year{2036} / December / 31}; day += days{1}) {
        std::size_t line = static_cast<std::size_t>((day - first).count()) % lines.size();
        int dayOfWeek = static_cast<int>(weekday{day}.iso_encoding()) - 1; // Monday 0
        ASSERT_EQ(solver::WeekdayOfDailyLine(line), dayOfWeek) << "line " << line;
        bandOfLine.emplace(line, solver::DailyBand(dayOfWeek));
    }
    // 2017 to 2036 has 7305 days, enough to pass all lines of a table of 7301.
    EXPECT_EQ(bandOfLine.size(), lines.size()) << "twenty years reach every line";
    EXPECT_EQ(bandOfLine[1], solver::Band::kEasy); // 2 January 2017, a Monday
    EXPECT_EQ(bandOfLine[0], solver::Band::kHard); // 1 January 2017, a Sunday
    // 103 leaves 5 when divided by 7, so the samples walk through all weekdays.
    for (std::size_t line = 0; line < lines.size(); line += 103) {
        EXPECT_EQ(solver::BandOfWins(CarefulWins(lines[line])), bandOfLine[line]) << "line " << line + 1;
    }
}

} // namespace
