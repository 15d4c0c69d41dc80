#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "solver/DealGrader.h"
#include "solver/DealParser.h"
#include "solver/Replayer.h"
#include "solver/Rng.h"
#include "solver/Solver.h"

namespace {

struct ShippedTable {
  const char* file;
  std::size_t minSize;
  bool exact;
};

constexpr ShippedTable kTables[] = {
    {"tutorial_levels.csv", 20, true},
    {"winning_solitaire_datas.csv", 10000, false},
    {"daily_solitaire_datas.csv", 7300, false},
    {"monthly_activitys/easy_solitaire_datas.csv", 2000, false},
    {"monthly_activitys/normal_solitaire_datas.csv", 2000, false},
    {"monthly_activitys/hard_solitaire_datas.csv", 2000, false},
};

class ShippedTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const ShippedTable& table : kTables) {
      std::ifstream in(std::string(SOLVER_TABLES_DIR) + "/" + table.file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      contents_[table.file] = text.str();
    }
  }
  static std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(contents_[file]);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::map<std::string, std::string> contents_;
};

std::map<std::string, std::string> ShippedTables::contents_;

TEST_F(ShippedTables, EveryLineIsACanonicalDealLine) {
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
      ASSERT_EQ(solver::FormatDeal(r.deal), lines[i]) << "line " << i + 1;
    }
  }
}

TEST_F(ShippedTables, NoDealAppearsTwice) {
  std::map<std::string, std::string> where;
  for (const ShippedTable& table : kTables) {
    std::vector<std::string> lines = Lines(table.file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string here = std::string(table.file) + ":" + std::to_string(i + 1);
      auto [it, fresh] = where.emplace(lines[i], here);
      EXPECT_TRUE(fresh) << here << " repeats " << it->second;
    }
  }
}

TEST_F(ShippedTables, SampledDealsAreWonInBothDrawModes) {
  // 20 deals, seeded, spread over all six tables; each is solved again here
  // and its solutions are replayed by the independent checker.
  solver::Rng rng(4242);
  solver::Solver one(solver::DrawMode::kOne, {200'000, 0});
  solver::Solver three(solver::DrawMode::kThree, {200'000, 0});
  for (int k = 0; k < 20; ++k) {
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

TEST_F(ShippedTables, TutorialDealsAreWonByTheSimplePlayer) {
  for (const std::string& line : Lines("tutorial_levels.csv")) {
    solver::Deal deal = solver::ParseDeal(line).deal;
    // A different seed from the one used to grade them: they must be easy, not lucky.
    EXPECT_GE(solver::GradeSimple(deal, 99).wins, solver::kGradeGames - 2) << line;
  }
}

TEST_F(ShippedTables, MonthlyTablesDifferClearlyInDifficulty) {
  auto meanShare = [&](const std::string& file) {
    std::vector<std::string> lines = Lines(file);
    double sum = 0;
    int n = 0;
    for (std::size_t i = 0; i < lines.size(); i += 100, ++n) sum += solver::GradeSimple(solver::ParseDeal(lines[i]).deal, 5).WinShare();
    return sum / n;
  };
  double easy = meanShare("monthly_activitys/easy_solitaire_datas.csv");
  double normal = meanShare("monthly_activitys/normal_solitaire_datas.csv");
  double hard = meanShare("monthly_activitys/hard_solitaire_datas.csv");
  EXPECT_GT(easy, normal + 0.2);
  EXPECT_GT(normal, hard + 0.2);
}

}  // namespace
