/*
 * Checks how the player's record is loaded, repaired, reset and stored. GameData::Get loads the
 * record on first use and then returns the same object, so a test plants JSON under
 * GameData::fileName before the first Get, or calls ForgetLoaded to have it read again. Changes
 * made through the returned reference stay in memory until Save writes them to the preference
 * store. Damaged input takes one of two paths: text that cannot be read as a record gives a fresh
 * one, while a readable record with impossible figures has just those figures corrected.
 */
#include "GameTestSupport.h"

#include "game/helpers/GameHelper.h"

#include <limits>

namespace {

class GameDataTest : public GameServicesTest {};

// OrderedJson iterates in insertion order, so the names come out as they would be stored; a plain
// nlohmann::json would sort them and hide a change of order.
std::vector<std::string> MemberNames(const engine::OrderedJson& json)
{
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it)
        names.push_back(it.key());
    return names;
}

TEST_F(GameDataTest, NothingStoredGivesANewPlayersRecordAndWritesNothing)
{
    GameData& data = GameData::Get();

    EXPECT_EQ(data.gameState, GameState::Send);
    EXPECT_EQ(data.gameType, GameType::Random_Game);
    EXPECT_EQ(data.pokerMoveSpeed, PokerMoveSpeed::Slow);
    EXPECT_EQ(data.ThreePokerClickFlopCount, 2);
    EXPECT_EQ(data.is_tip_help_count, 5);
    // The largest int stands for no best yet, so a first win with any smaller step count beats it.
    // The largest float does the same for the time.
    EXPECT_EQ(data.record_play_step, 2147483647);
    EXPECT_EQ(data.record_play_time, std::numeric_limits<float>::max());
    EXPECT_TRUE(data.IsNewPlayer);
    EXPECT_TRUE(data.IsBannerPlayer);
    EXPECT_TRUE(data.install_player);
    EXPECT_TRUE(data.theme_player);
    // The fixture's clock stands at 10:30 on this day; the stored ticks are those of its midnight.
    EXPECT_EQ(data.BannerTicks, DateTicks::FromDate(2024, 3, 20));
    EXPECT_TRUE(data.recordStep.empty());
    EXPECT_TRUE(data.poker_index_list.empty());
    EXPECT_FALSE(data.monthly_activity_data.has_value());
    const SettingData& s = data._SettingData;
    EXPECT_TRUE(s.isRightHand && s.isTipInformation && s.isSound && s.isAutoHint && s.isCelebrateAnimation &&
                s.isNotification);
    EXPECT_FALSE(s.SkipCelebrateAnimation);
    EXPECT_EQ(s._DrawCardType, Draw_Card_Type::One_Card);

    // Loading alone must leave the store untouched: the new record exists only in memory until
    // something saves it.
    EXPECT_FALSE(store.HasKey(GameData::fileName));
    // A second Get returns the same object, which is why the tests can keep a reference and still
    // see changes made elsewhere.
    EXPECT_EQ(&GameData::Get(), &data);
}

TEST_F(GameDataTest, StoredMembersFollowTheDeclarationOrder)
{
    // Enumerations are stored as numbers, here 0 for One_Card, so renumbering one would change the
    // meaning of records already stored.
    EXPECT_EQ(engine::OrderedJson(SettingData{}).dump(),
              R"({"isRightHand":true,"isTipInformation":true,"isSound":true,"isAutoHint":true,)"
              R"("isCelebrateAnimation":true,"SkipCelebrateAnimation":false,"isNotification":true,"_DrawCardType":0})");
    EXPECT_EQ(engine::OrderedJson(RecordStep{52, 4, false, 3}).dump(),
              R"({"poker_index":52,"poker_move_old_index":4,"old_parent_is_face":false,"FanPaiNumber":3})");
    EXPECT_EQ(
        engine::OrderedJson(PokerIndex{17, 9, 52, 30, true}).dump(),
        R"({"poker_index":17,"poker_current_index":9,"poker_child_index":52,"poker_parent_index":30,"is_face":true})");
    EXPECT_EQ(engine::OrderedJson(MissionData{5, 1, 2, true}).dump(),
              R"({"expired_time":5,"mission_number":1,"mission_index":2,"mission_completed":true})");

    // Compares names and order in one go, so a member that is added, removed, renamed or moved in
    // the stored form has to be changed here too.
    engine::OrderedJson game = GameData{};
    const std::vector<std::string> expected = {"score",
                                               "gameTime",
                                               "timeReduceScoreCount",
                                               "gameStepNumber",
                                               "pokerMoveSpeed",
                                               "gameState",
                                               "gameType",
                                               "recordStep",
                                               "_SettingData",
                                               "IsRecordStatsData",
                                               "poker_index_list",
                                               "video_count",
                                               "last_video_time",
                                               "isPopRate",
                                               "isRate",
                                               "WinCount",
                                               "card_background_index",
                                               "desktop_background_index",
                                               "card_front_index",
                                               "currentGameDrawCardType",
                                               "ThreePokerClickFlopCount",
                                               "Vegas_Current_Won",
                                               "Vegas_Cumulative_Score",
                                               "is_uploaded_Replay",
                                               "is_tip_help_count",
                                               "IsNewPlayer",
                                               "PlayCount",
                                               "IsBannerPlayer",
                                               "BannerTicks",
                                               "install_player",
                                               "theme_player",
                                               "record_play_score",
                                               "record_play_time",
                                               "record_play_step",
                                               "monthly_activity_data",
                                               "monthly_activity_reward_datas",
                                               "mission_data",
                                               "booster_magic",
                                               "booster_magic_initialized",
                                               "booster_magic_disable"};
    EXPECT_EQ(MemberNames(game), expected);
    // A fresh record stores its state as the number 1, an unset optional as null and an empty list
    // as an array, so the last two keep their keys instead of vanishing.
    EXPECT_EQ(game["gameState"], 1);
    EXPECT_TRUE(game["monthly_activity_data"].is_null());
    EXPECT_TRUE(game["recordStep"].is_array());
}

TEST_F(GameDataTest, SaveWritesWithoutFlushingAndReadsBackEqual)
{
    // Gives values other than the defaults to plain numbers, enumerations, lists, a nested record
    // and the optional members, so that a member lost on the way to the store or back shows up as
    // a difference.
    GameData& data = GameData::Get();
    data.score = 135;
    data.gameTime = 95.5f;
    data.gameState = GameState::Gaming;
    data.gameType = GameType::Vegas_Game;
    data.recordStep = {{3, 12, false, 1}, {52, 0, true, 1}};
    data._SettingData.isSound = false;
    data._SettingData._DrawCardType = Draw_Card_Type::Three_Card;
    data.poker_index_list.assign(65, PokerIndex{1, 2, 3, 4, true});
    data.last_video_time = 638465256000000000;
    data.Vegas_Cumulative_Score = -104;
    data.monthly_activity_data = MonthlyActivityData{"2024_03", 638474112000000000, {1, 4}, 1, 4, 0};
    data.monthly_activity_reward_datas =
        std::vector<MonthlyActivityRewardData>{{638465256000000000, "2024_02", 2, "spring", 2024}};
    data.mission_data = MissionData{7, 1, 2, false};
    data.IsNewPlayer = false;
    // Taken before Save, so the check below also shows that saving stores exactly this text and
    // does not alter the record first.
    const std::string written = engine::OrderedJson(data).dump();

    data.Save();
    // Save only sets the value in the store; the flush is left to other code.
    EXPECT_EQ(store.FlushCount(), 0);
    EXPECT_EQ(store.GetString(GameData::fileName), written);

    // Makes the next Get parse the stored text. Without it the comparison would look at the same
    // object in memory and prove nothing about reading.
    GameData::ForgetLoaded();
    EXPECT_EQ(engine::OrderedJson(GameData::Get()).dump(), written);
    EXPECT_FALSE(GameData::Get().IsNewPlayer);
}

TEST_F(GameDataTest, KeysMissingFromAnOlderRecordKeepTheConstructorValues)
{
    // The nested settings are incomplete as well: isSound is given and isRightHand is not, so
    // missing keys are checked at both levels.
    store.Set(GameData::fileName, R"({"score":7,"PlayCount":12,"_SettingData":{"isSound":false}})");

    GameData& data = GameData::Get();

    EXPECT_EQ(data.score, 7);
    EXPECT_EQ(data.PlayCount, 12);
    EXPECT_FALSE(data._SettingData.isSound);
    EXPECT_TRUE(data._SettingData.isRightHand);
    // An older record's player is not new.
    EXPECT_FALSE(data.IsNewPlayer);
    // These flags are true and BannerTicks is today's date in a record made for a new player. Here
    // they are false and 0, so reading a stored record, however incomplete, must not fill in the
    // new player's values.
    EXPECT_FALSE(data.IsBannerPlayer);
    EXPECT_FALSE(data.install_player);
    EXPECT_FALSE(data.theme_player);
    EXPECT_EQ(data.BannerTicks, 0);
    EXPECT_EQ(data.ThreePokerClickFlopCount, 2);
    EXPECT_EQ(data.is_tip_help_count, 5);
    EXPECT_EQ(data.record_play_step, std::numeric_limits<int>::max());
}

TEST_F(GameDataTest, AnUnreadableRecordStartsAfreshAndIsKeptAside)
{
    // The first two texts fail to parse. The others are valid JSON and fail only when turned into
    // a record, so both kinds of failure must end in the same recovery.
    const std::vector<std::string> badTexts = {
        "{\"score\":3,",                       // cut short
        "not json at all",                     // no JSON
        R"({"score":"many"})",                 // text for a number
        R"({"gameState":"Gaming"})",           // text for an enumeration
        R"({"recordStep":{"poker_index":1}})", // object for a list
        R"([1,2,3])",                          // not an object
    };
    for (const std::string& bad : badTexts) {
        SCOPED_TRACE(bad);
        // The order of the set-up matters only in that all of it comes before Get: the loaded
        // record is dropped so that the text is read, the store is emptied so that the copy kept
        // from the previous text cannot satisfy the check, and the log is cleared so that lines
        // are counted per text.
        GameData::ForgetLoaded();
        store.DeleteAll();
        logLines.clear();
        store.Set(GameData::fileName, bad);

        GameData& data = GameData::Get();

        EXPECT_TRUE(data.IsNewPlayer);
        EXPECT_EQ(data.score, 0);
        // The text is kept unchanged under the record's key with .corrupt added, so starting
        // afresh does not lose what the player had.
        EXPECT_EQ(store.GetString(std::string(GameData::fileName) + ".corrupt"), bad);
        EXPECT_EQ(LogLinesContaining(std::string(GameData::fileName)), 1);
    }
}

TEST_F(GameDataTest, PlayLevelClearsOnlyThePerGameFields)
{
    // Fills both kinds of fields with values unlike their defaults: those of the current game,
    // which must be reset, and those that belong to the player, such as counts, the cumulative
    // Vegas score and settings, which must survive.
    GameData& data = GameData::Get();
    data.score = 40;
    data.gameTime = 12;
    data.timeReduceScoreCount = 1;
    data.gameStepNumber = 9;
    data.Vegas_Current_Won = 15;
    data.IsRecordStatsData = true;
    data.gameState = GameState::Celebrate_Finish;
    data.ThreePokerClickFlopCount = 0;
    data.recordStep = {{1, 6, true, 1}};
    data.poker_index_list.assign(65, PokerIndex{});
    data.PlayCount = 4;
    data.WinCount = 2;
    data.Vegas_Cumulative_Score = -37;
    data._SettingData.isAutoHint = false;

    data.PlayLevel();

    EXPECT_EQ(data.score, 0);
    EXPECT_EQ(data.gameTime, 0);
    EXPECT_EQ(data.timeReduceScoreCount, 0);
    EXPECT_EQ(data.gameStepNumber, 0);
    EXPECT_EQ(data.Vegas_Current_Won, 0);
    EXPECT_FALSE(data.IsRecordStatsData);
    EXPECT_EQ(data.gameState, GameState::Send);
    // This counter goes back to its starting value of 2, not to 0 like its neighbours.
    EXPECT_EQ(data.ThreePokerClickFlopCount, 2);
    EXPECT_TRUE(data.recordStep.empty());
    // The step list is emptied but the card list keeps its 65 entries, so code that runs after
    // PlayLevel can still index into it.
    EXPECT_EQ(data.poker_index_list.size(), 65u);
    EXPECT_EQ(data.PlayCount, 4);
    EXPECT_EQ(data.WinCount, 2);
    EXPECT_EQ(data.Vegas_Cumulative_Score, -37);
    EXPECT_FALSE(data._SettingData.isAutoHint);
    // PlayLevel changes the record in memory only; storing it takes a separate Save.
    EXPECT_FALSE(store.HasKey(GameData::fileName));
}

// The calendar date decides, not the hours gone by. With the clock at 10:30, a video at 00:05 the
// same day is 10 h 25 min old and keeps the count of 3. One at 23:59 the day before is just six
// minutes older and sets it to 0.
TEST_F(GameDataTest, TheVideoCounterStartsAgainOnANewDayOnly)
{
    GameData& data = GameData::Get();
    const int64_t now = DateTicks::FromDate(2024, 3, 20, 10, 30);

    data.last_video_time = DateTicks::FromDate(2024, 3, 20, 0, 5);
    data.video_count = 3;
    data.CheckAdLastTime();
    EXPECT_EQ(data.video_count, 3);
    // On the same day the time stays as it was; only a new day moves it to the present moment.
    EXPECT_EQ(data.last_video_time, DateTicks::FromDate(2024, 3, 20, 0, 5));

    data.last_video_time = DateTicks::FromDate(2024, 3, 19, 23, 59);
    data.CheckAdLastTime();
    EXPECT_EQ(data.video_count, 0);
    EXPECT_EQ(data.last_video_time, now);
}

TEST_F(GameDataTest, ResetReplacesTheLoadedRecordWithoutStoringIt)
{
    // The record is fetched through Get each time instead of through a kept reference, since the
    // reset replaces what is loaded.
    GameData::Get().score = 99;
    GameData::Get().IsNewPlayer = false;
    GameData::ResetGameData();
    EXPECT_EQ(GameData::Get().score, 0);
    EXPECT_TRUE(GameData::Get().IsNewPlayer);
    EXPECT_FALSE(store.HasKey(GameData::fileName));

    // The helper must reach the record that is loaded now, after the replacement, and not the one
    // from before it.
    GameHelper::SetGameState(GameState::Gaming);
    EXPECT_EQ(GameData::Get().gameState, GameState::Gaming);
}

TEST_F(GameDataTest, BestsAndTimesThatPlayCannotGiveReadAsNoneYet)
{
    // nlohmann's library writes a float that is infinite or not a number as null, so null is what
    // such a time looks like once stored. A best of 0 steps could never be beaten, because a new
    // best has to be strictly lower, so it reads as no best.
    store.Set(GameData::fileName, R"({"gameTime":null,"record_play_time":null,"record_play_step":0,)"
                                  R"("record_play_score":-40,"WinCount":7})");
    GameData& data = GameData::Get();
    EXPECT_EQ(data.gameTime, 0);
    EXPECT_EQ(data.record_play_time, std::numeric_limits<float>::max());
    EXPECT_EQ(data.record_play_step, std::numeric_limits<int>::max());
    EXPECT_EQ(data.record_play_score, 0);
    EXPECT_EQ(data.WinCount, 7) << "the rest of the record stays the player's";
    // Four figures were corrected, but the log gets one line for the whole record.
    EXPECT_EQ(LogLinesContaining("game record held impossible figures"), 1);

    GameData sound;
    sound.record_play_time = 81.5f;
    sound.record_play_step = 96;
    sound.record_play_score = 7000;
    // Repair reports whether it had to change anything; false means that the figures were sound
    // and stay as they were.
    EXPECT_FALSE(sound.Repair());
    EXPECT_EQ(sound.record_play_time, 81.5f);
}

TEST_F(GameDataTest, StoredFiguresBeyondWhatPlayReachesAreHeldWhereAddingCannotOverflow)
{
    const char* fields[] = {"score",
                            "timeReduceScoreCount",
                            "gameStepNumber",
                            "video_count",
                            "WinCount",
                            "PlayCount",
                            "ThreePokerClickFlopCount",
                            "Vegas_Current_Won",
                            "Vegas_Cumulative_Score",
                            "is_tip_help_count",
                            "booster_magic",
                            "record_play_score"};
    // The first two are the ends of the int range, where adding or subtracting one would overflow.
    // The other two lie beyond int, and beyond float as well, so they must be bounded before they
    // are narrowed.
    const char* values[] = {"2147483647", "-2147483648", "1e308", "-1e300"};
    for (const char* value : values) {
        std::string text = "{";
        // Puts the same extreme value in all the listed fields at once. Each field ends with a
        // comma, and gameTime closes the object without one.
        for (const char* field : fields)
            text += std::string("\"") + field + "\":" + value + ",";
        text += std::string("\"gameTime\":") + value + "}";
        store.Set(GameData::fileName, text);
        GameData::ForgetLoaded();
        logLines.clear();
        // Turning the record back into JSON lets the loop look up each figure by its name.
        engine::OrderedJson read = GameData::Get();
        for (const char* field : fields) {
            long long figure = read.at(field).get<long long>();
            // With figures held within one billion, adding two of them gives at most
            // 2,000,000,000, still below the int limit of 2,147,483,647.
            EXPECT_LE(figure, 1'000'000'000) << field << " stored as " << value;
            EXPECT_GE(figure, -1'000'000'000) << field << " stored as " << value;
        }
        float time = GameData::Get().gameTime;
        // Written as a condition that must hold, so a time that is not a number fails too: each
        // comparison with it is false.
        EXPECT_TRUE(time >= 0 && time <= 1e9f) << "gameTime stored as " << value;
        EXPECT_EQ(LogLinesContaining("game record held impossible figures"), 1) << value;
    }

    // A sound record keeps its figures, negative Vegas balances included.
    GameData sound;
    sound.score = 4120;
    sound.gameStepNumber = 212;
    sound.PlayCount = 40;
    sound.Vegas_Cumulative_Score = -156;
    sound.gameTime = 3600;
    EXPECT_FALSE(sound.Repair());
}

} // namespace
