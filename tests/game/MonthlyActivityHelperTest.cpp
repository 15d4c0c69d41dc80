// The monthly event's service on the game record: which event is current,
// what becomes of a record or a game of another event, and who a won level
// is handed to.
#include "GameTestSupport.h"

#include "game/helpers/MonthlyActivityHelper.h"
#include "game/helpers/MonthlyScreens.h"

#include <filesystem>

namespace {

// The helper is reached through static calls and keeps its state between tests, so it is reset on
// both sides of each one. The folder carries the process id, since the helper writes files into
// it.
class MonthlyActivityHelperTest : public GameServicesTest {
protected:
    MonthlyActivityHelperTest()
    {
        folder = std::filesystem::temp_directory_path() / ("monthly-helper-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        services.persistentDataPath = folder;
        MonthlyActivityHelper::Reset();
        // Sides 2 and 3 give 2x2 + 3x3 = 13 pieces, the number of levels the first test expects.
        MonthlyActivityHelper::UpdateDefinitions("2,3", R"({"2": "0,1,2,3", "3": "0,0,1,1,1,2,2,3,3"})");
    }
    ~MonthlyActivityHelperTest() override
    {
        MonthlyActivityHelper::Reset();
        std::filesystem::remove_all(folder);
    }
    // The clock stands at 10:30 on 20 March 2024.
    void Events(const std::string& lines)
    {
        const std::string list = "identifier,style,start,limit\n" + lines;
        // The list has to be loaded first, because the second call chooses the current event from
        // it.
        MonthlyActivityHelper::UpdateMonthlyConfig({list.begin(), list.end()});
        MonthlyActivityHelper::UpdateBuilderMonthlyConfig();
    }
    std::filesystem::path folder;
};

TEST_F(MonthlyActivityHelperTest, TheFirstEventNotEndedIsCurrentAndOfferedOnlyOnceStarted)
{
    // On 20 March feb has ended and mar begins a day later, so mar is current without running; apr
    // also lies ahead but comes after it.
    Events("feb,style_a,2024-02-01,2024-03-19\nmar,style_b,2024-03-21,2024-04-01\napr,style_c,2024-04-01,2024-05-01\n");
    ASSERT_TRUE(MonthlyActivityHelper::BuilderMonthlyConfig());
    EXPECT_EQ(MonthlyActivityHelper::BuilderMonthlyConfig()->identifier, "mar");
    EXPECT_FALSE(MonthlyActivityHelper::IsRunning()) << "it starts tomorrow";
    EXPECT_EQ(MonthlyActivityHelper::RandomLevels().size(), 13u);
    EXPECT_TRUE(std::filesystem::exists(folder / "play_levels_mar.csv"));
    Events("mar,style_b,2024-03-01,2024-04-01\n");
    EXPECT_TRUE(MonthlyActivityHelper::IsRunning());
    // With nothing but an ended event in the list, there is no current event at all.
    Events("feb,style_a,2024-02-01,2024-03-19\n");
    EXPECT_FALSE(MonthlyActivityHelper::BuilderMonthlyConfig());
}

TEST_F(MonthlyActivityHelperTest, AnotherEventsProgressIsReplacedItsMonthlyGameBecomesRandomAndItsRewardsStay)
{
    Events("mar,style_b,2024-03-01,2024-04-01\n");
    GameData& data = GameData::Get();
    data.gameType = GameType::Monthly_Game;
    // The record belongs to feb while mar is running, so its progress must go, but the reward
    // already earned in feb must stay.
    data.monthly_activity_data = MonthlyActivityData{"feb", 1, {1, 2}, 1, 3, 0};
    data.monthly_activity_reward_datas = std::vector<MonthlyActivityRewardData>{{5, "feb", 1, "style_a", 0}};
    MonthlyActivityHelper::LogicInitialized();
    EXPECT_EQ(data.gameType, GameType::Random_Game);
    ASSERT_TRUE(data.monthly_activity_data);
    EXPECT_EQ(data.monthly_activity_data->identifier, "mar");
    EXPECT_EQ(data.monthly_activity_data->expired_time, DateTicks::FromDate(2024, 4, 1));
    EXPECT_EQ(data.monthly_activity_data->puzzle_index, 0);
    // A play_level of -1 stands for no piece in play.
    EXPECT_EQ(data.monthly_activity_data->play_level, -1);
    EXPECT_EQ(data.monthly_activity_reward_datas->size(), 1u);

    // Puzzles counted as collected get the reward they lack.
    data.monthly_activity_data->puzzle_index = 2;
    // A puzzle_index of 2 means two puzzles are collected, so two mar rewards join the one from
    // feb and make 3. The repeated call must add nothing, as initialising again may not hand out a
    // reward twice.
    MonthlyActivityHelper::LogicInitialized();
    EXPECT_EQ(data.monthly_activity_reward_datas->size(), 3u);
    MonthlyActivityHelper::LogicInitialized();
    EXPECT_EQ(data.monthly_activity_reward_datas->size(), 3u);
}

TEST_F(MonthlyActivityHelperTest, AWonLevelIsHandedOnOnlyForAMonthlyGameWithAPieceInPlay)
{
    Events("mar,style_b,2024-03-01,2024-04-01\n");
    GameData& data = GameData::Get();
    data.monthly_activity_data = MonthlyActivityData{"mar", DateTicks::FromDate(2024, 4, 1), {}, 0, 2, 0};
    // Counts how often the continuation passed to LevelCompleted has run.
    int ran = 0;
    data.gameType = GameType::Random_Game;
    MonthlyActivityHelper::LevelCompleted([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    // A win in a random game goes straight to the continuation and leaves the monthly record
    // alone.
    EXPECT_EQ(data.monthly_activity_data->remain_level, 0);
    data.gameType = GameType::Monthly_Game;
    data.monthly_activity_data->play_level = -1;
    MonthlyActivityHelper::LevelCompleted([&] { ++ran; });
    EXPECT_EQ(ran, 2);
    // With a piece in play the event screen takes the win; here no screen can open, so it runs on.
    data.monthly_activity_data->play_level = 2;
    MonthlyActivityHelper::LevelCompleted([&] { ++ran; });
    // The won piece moves from play_level to remain_level, where it waits to be entered;
    // play_level falls back to -1 so that the same win cannot be taken twice.
    EXPECT_EQ(data.monthly_activity_data->remain_level, 2);
    EXPECT_EQ(data.monthly_activity_data->play_level, -1);
    EXPECT_FALSE(MonthlyActivityHelper::EnterWonLevel());
    // The level counts as completed even though EnterWonLevel returned false.
    EXPECT_EQ(data.monthly_activity_data->level_completed, std::vector<int>{2});
}

TEST_F(MonthlyActivityHelperTest, ASavedMonthlyGameIsPlayedOnAsARandomOneOutsideItsEvent)
{
    GameData& data = GameData::Get();
    data.gameType = GameType::Monthly_Game;
    MonthlyActivityHelper::StartWithGameControl();
    EXPECT_EQ(data.gameType, GameType::Random_Game) << "no event at all";

    Events("apr,style_c,2024-04-01,2024-05-01\n");
    data.gameType = GameType::Monthly_Game;
    // The record matches the event here, so the start date alone decides that the game becomes
    // random.
    data.monthly_activity_data = MonthlyActivityData{"apr", DateTicks::FromDate(2024, 5, 1), {}, 0, 1, 0};
    MonthlyActivityHelper::StartWithGameControl();
    EXPECT_EQ(data.gameType, GameType::Random_Game) << "not started yet";

    Events("mar,style_b,2024-03-01,2024-04-01\n");
    data.gameType = GameType::Monthly_Game;
    data.monthly_activity_data = MonthlyActivityData{"mar", DateTicks::FromDate(2024, 4, 1), {}, 0, 1, 0};
    MonthlyActivityHelper::StartWithGameControl();
    EXPECT_EQ(data.gameType, GameType::Monthly_Game);
}

TEST(MonthlyScreens, TheCountdownShowsDaysHoursMinutesAndSecondsAndNeverLessThanZero)
{
    // Times are in ticks of 100 nanoseconds, ten million to the second.
    constexpr int64_t kSecond = 10'000'000;
    EXPECT_EQ(MonthlyScreens::Countdown(((3 * 24 + 4) * 3600 + 5 * 60 + 6) * kSecond), "03:04:05:06");
    // Part of a second is dropped, not rounded: 5.5 seconds show as 05.
    EXPECT_EQ(MonthlyScreens::Countdown(((3 * 24 + 4) * 3600 + 5 * 60 + 5) * kSecond + kSecond / 2), "03:04:05:05");
    // Days are padded to two digits but not cut to them, so 120 days keep all three.
    EXPECT_EQ(MonthlyScreens::Countdown(120LL * 86400 * kSecond), "120:00:00:00");
    EXPECT_EQ(MonthlyScreens::Countdown(-5 * kSecond), "00:00:00:00");
}

} // namespace
