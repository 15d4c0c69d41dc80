#include <gtest/gtest.h>

#include <filesystem>

#include "solver/DealGenerator.h"
#include "solver/DealGrader.h"
#include "solver/OrderedParallel.h"
#include "solver/TableMaker.h"

namespace {

TEST(DealGenerator, GivesTheSameShuffleEverywhere) {
  // Pinned: the shipped tables are rebuilt from these shuffles, so a change
  // here changes every table.
  const solver::Deal expected = {27, 20, 23, 29, 39, 25, 8,  17, 7,  44, 4,  26, 10, 41, 51, 12, 48, 2,
                                 37, 35, 19, 9,  24, 3,  42, 13, 36, 47, 49, 18, 34, 1,  5,  40, 28, 6,
                                 38, 16, 43, 11, 21, 14, 31, 33, 50, 15, 30, 0,  32, 45, 22, 46};
  EXPECT_EQ(solver::GenerateDeal(1, 0), expected);
  EXPECT_NE(solver::GenerateDeal(1, 1), expected);
  EXPECT_NE(solver::GenerateDeal(2, 0), expected);
}

TEST(OrderedParallel, EmitsInIndexOrderWhateverTheThreadCount) {
  for (int threads : {1, 4}) {
    std::vector<std::size_t> seen;
    solver::OrderedParallelFor<std::size_t>(
        200, threads, [](std::size_t i, int) { return i * i; },
        [&](std::size_t i, std::size_t v) {
          EXPECT_EQ(v, i * i);
          seen.push_back(i);
        });
    ASSERT_EQ(seen.size(), 200u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i);
  }
}

class TableMakerValidate : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::uint64_t n = 0; n < 12 && kept_.size() < 2; ++n) {
      solver::Candidate c = solver::TableMaker::Evaluate(2024, n, 100'000);
      if (c.kept) kept_.push_back(c);
    }
    ASSERT_EQ(kept_.size(), 2u);
  }
  std::vector<solver::Candidate> kept_;
};

TEST_F(TableMakerValidate, AcceptsProvedDistinctDeals) {
  std::vector<solver::DealTable> tables = {{"a.csv", {&kept_[0]}}, {"b.csv", {&kept_[1]}}};
  EXPECT_EQ(solver::TableMaker::Validate(tables), "");
  EXPECT_GE(kept_[0].grade.wins, 0);
  EXPECT_EQ(kept_[0].grade.wins, solver::GradeDeal(kept_[0].deal, solver::DeriveSeed(2024, kept_[0].number, 1)).wins);
}

TEST_F(TableMakerValidate, RefusesADealInTwoTables) {
  std::vector<solver::DealTable> tables = {{"a.csv", {&kept_[0]}}, {"b.csv", {&kept_[1], &kept_[0]}}};
  EXPECT_EQ(solver::TableMaker::Validate(tables), "b.csv line 2: deal appears twice");
}

TEST_F(TableMakerValidate, RefusesADealWithoutAReplayableProof) {
  solver::Candidate unproved = kept_[1];
  unproved.drawThree.pop_back();
  std::vector<solver::DealTable> tables = {{"a.csv", {&kept_[0], &unproved}}};
  std::string problem = solver::TableMaker::Validate(tables);
  EXPECT_EQ(problem.rfind("a.csv line 2: draw-three solution does not replay", 0), 0u) << problem;
  unproved = kept_[1];
  unproved.kept = false;
  tables = {{"a.csv", {&unproved}}};
  EXPECT_EQ(solver::TableMaker::Validate(tables), "a.csv line 1: deal not proved winnable");
}

TEST_F(TableMakerValidate, RefusesAMalformedDeal) {
  solver::Candidate broken = kept_[0];
  broken.deal[5] = broken.deal[6];
  std::vector<solver::DealTable> tables = {{"a.csv", {&broken}}};
  std::string problem = solver::TableMaker::Validate(tables);
  EXPECT_EQ(problem.rfind("a.csv line 1: malformed deal line (duplicate", 0), 0u) << problem;
}

}  // namespace
