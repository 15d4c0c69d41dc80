// Level numbering and the saved level list of a monthly event.
#include "game/helpers/MonthlyLevels.h"
#include "game/helpers/SolutionHelper.h"

#include <gtest/gtest.h>

namespace {

// The cards 0 to 51, each once, rotated by `shift`: Deal(1) starts at 1 and ends "51,0". Different
// shifts give lines that can be told apart.
std::string Deal(int shift)
{
    std::string line;
    for (int i = 0; i < 52; ++i)
        line += (i ? "," : "") + std::to_string((i + shift) % 52);
    return line;
}

TEST(MonthlyLevels, APieceIsNumberedAfterEveryPieceOfTheEarlierPuzzles)
{
    // Puzzles count from 0 and pieces from 1. With sides 4, 6 and 8, piece 64 of puzzle 2 is 16 +
    // 36 + 63 = 115, the last index below the total of 116.
    struct Case {
        std::vector<int> totals;
        int puzzle, piece;
        std::optional<size_t> index;
    } cases[] = {
        {{4, 6, 8}, 0, 1, 0},
        {{4, 6, 8}, 0, 16, 15},
        {{4, 6, 8}, 1, 1, 16},
        {{4, 6, 8}, 2, 64, 115},
        {{3, 4, 5}, 2, 1, 25},
        {{4, 6, 8}, 0, 17, std::nullopt},
        {{4, 6, 8}, 0, 0, std::nullopt},
        {{4, 6, 8}, 3, 1, std::nullopt},
        {{4, 6, 8}, -1, 1, std::nullopt},
        {{}, 0, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthlyLevels::LevelIndex(c.totals, c.puzzle, c.piece), c.index) << c.puzzle << "/" << c.piece;
    EXPECT_EQ(MonthlyLevels::TotalLevels({4, 6, 8}), 116u);
    EXPECT_EQ(MonthlyLevels::LineNumber({4, 6, 8}, 5), 8) << "past the end: the last side";
    // With no sides to choose from, the answer falls back to 4.
    EXPECT_EQ(MonthlyLevels::LineNumber({}, 0), 4);
}

TEST(MonthlyLevels, ASavedListIsReadOnlyWhenEveryLineIsADealAndNoneAreMissing)
{
    // Blank lines and either line ending are passed over without counting as levels.
    const std::string three = Deal(0) + "\n\n" + Deal(1) + "\r\n" + Deal(2) + "\n";
    auto read = MonthlyLevels::ReadLevelList(three, 3);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ(MonthlyLevels::LevelLines(*read)[1], Deal(1));
    EXPECT_FALSE(MonthlyLevels::ReadLevelList(three, 4)) << "too short: dealt again, not read round";
    // Two good lines would meet the count of 2, yet the bad one between them refuses the whole
    // list.
    EXPECT_FALSE(MonthlyLevels::ReadLevelList(Deal(0) + "\n1,2,3\n" + Deal(2), 2));
    EXPECT_FALSE(MonthlyLevels::ReadLevelList(Deal(0) + "\n\x89PNG\x01\x02\n", 1));
    // Still 52 numbers in range, but 50 now stands twice and 51 is missing.
    std::string twice = Deal(0);
    twice.replace(twice.rfind(",51"), 3, ",50");
    EXPECT_FALSE(MonthlyLevels::ReadLevelList(twice, 1)) << "a card twice is not a deal";
}

} // namespace
