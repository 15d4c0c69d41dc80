// The monthly event through the real binary, on a small event of its own: two
// puzzles of 2 x 2 and 3 x 3 pieces, February and March 2025, with the
// clock fixed by --clock.
#include "../engine/TestZip.h"
#include "../game/ContentServerProcess.h"
#include "GameRun.h"

#include "engine/assets/ZipBundle.h"
#include "engine/media/ImageData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The stored preference with the table record: tests write it with SetPref before a run to set up
// a position, and read it back with Record afterwards to see what the game saved.
constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
// A card number, not a slot: SlotOf turns it into the slot where that card lies in a given record.
constexpr int kKingOfSpades = 12;
const fs::path kBuiltContent = fs::path(SOLITAIRE_EXE).parent_path() / "content";

// Counts 100-nanosecond steps since 1 January of year 1, taking the date as UTC. One hour is 3600
// s times 10,000,000 steps, hence the factor. 1 March 2025 is day 739310, so Ticks(2025, 3, 1)
// gives 638763840000000000, which needs the 64-bit result.
long long Ticks(int y, unsigned m, unsigned d, int hour = 0)
{
    using namespace std::chrono;
    auto days = (sys_days{year{y} / month{m} / day{d}} - sys_days{year{1} / January / 1}).count();
    return (static_cast<long long>(days) * 24 + hour) * 36'000'000'000LL;
}

// A file that is absent or cannot be opened gives an empty string, not an error, so a level list
// that was never written shows up as zero lines in the tests' size checks.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empty lines are dropped, so the line break at the end of a level list does not count as one more
// deal.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The cards in slot order, 0 to 51, whatever stack they lie on. A line of the level list holds a
// deal in the same order, which lets the two be compared directly.
std::vector<int> DealtCards(const nlohmann::json& record)
{
    std::vector<int> cards;
    for (int slot = 0; slot < 52; ++slot)
        cards.push_back(record["poker_index_list"][slot]["poker_index"]);
    return cards;
}

// February's limit is the very moment March starts, so there is no gap between the events, and the
// handover test can expect the next one at once. A limit given as a date means midnight at the
// start of that day.
const std::string kEventList = "identifier,style,start,limit\n"
                               "2025_02,style_winter_village,2025-02-01,2025-03-01\n"
                               "2025_03,style_spring_blossoms,2025-03-01,2025-04-01\n";

// A colour gradient whose blue depends on the seed, 90 for puzzle 1 and 180 for puzzle 2, so the
// two can be told apart. Red runs past 255 near the right edge and wraps in the cast: seed 2 at x
// = 36 gives 260, stored as 4. The encoded bytes come back as a string because WriteFile takes its
// content that way.
std::string Picture(int seed, bool jpeg)
{
    engine::ImageData image(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x * 5 + seed * 40), static_cast<uint8_t>(y * 5),
                            static_cast<uint8_t>(seed * 90), 255});
    auto bytes = jpeg ? image.EncodeJpeg(80) : image.EncodePng();
    return {bytes.begin(), bytes.end()};
}

// The built content with the puzzle definitions of this small event, and the
// event's files as downloaded copies in the data folder.
// Rewrites a bundle with the given entries in place of those of the same name.
void ReplaceInBundle(const fs::path& file, const std::map<std::string, std::string>& replaced)
{
    // A failed ASSERT leaves just this function, before Save, so the bundle stays as it was and
    // the calling test goes on with its failure recorded.
    std::string error;
    TestZip zip;
    {
        // The inner block ends the bundle's life before Save writes to the same path; by then the
        // entries to keep have been copied into the new zip.
        auto bundle = engine::ZipBundle::Open(file, file.filename().string(), error);
        ASSERT_TRUE(bundle) << error;
        for (size_t e = 0; e < bundle->EntryCount(); ++e) {
            const std::string& name = bundle->EntryName(e);
            // The match is on the file name without its folder, so an entry is left out wherever
            // it sits in the bundle. The replacement below goes in under the bare name, also when
            // there was no such entry before.
            if (replaced.count(fs::path(name).filename().string()))
                continue;
            auto bytes = bundle->Read(e, error);
            ASSERT_TRUE(bytes) << error;
            zip.Add(name, std::string(bytes->begin(), bytes->end()));
        }
    }
    for (const auto& [name, text] : replaced)
        zip.Add(name, text);
    zip.Save(file);
}

// Prepares the data folder in its constructor, so it has to be made after the GameRun and before
// the first Run or Start. It keeps a reference to that GameRun, which must outlive it.
class MonthlyEvent {
public:
    explicit MonthlyEvent(GameRun& run) : run_(run)
    {
        // Dates are read in the game's local time; the tests reason in UTC.
        setenv("TZ", "UTC", 1);
        // A copy, since the next step rewrites a bundle and the built content is shared with other
        // tests. The copy has no overwrite option, so it throws if the files are already there:
        // one MonthlyEvent for one data folder.
        content_ = run.DataDir() / "content";
        fs::copy(kBuiltContent, content_, fs::copy_options::recursive);
        // Small puzzles of the test's own, in place of the shipped ones in the common bundle.
        ReplaceInBundle(
            content_ / "files/GooglePlay/common.assetbundle",
            {{"puzzle_totals.txt", "2,3"}, {"puzzle_styles.json", R"({"2": "0,1,2,3", "3": "0,0,1,1,1,2,2,3,3"})"}});
        // The totals 2 and 3 are the side lengths of the two puzzles, giving 4 and 9 pieces; that
        // is where the 13 levels the tests count come from, and the style lists above have 4 and 9
        // numbers to match.
        run.WriteFile("files/monthly_activitys/monthly_activitys.csv", kEventList);
        // The summer style belongs to no event on the list. It is here for the collection test,
        // which needs a title too long for its tile.
        run.WriteFile("files/monthly_activitys/localization_activity.csv",
                      "key,English,German\nstyle_winter_village,Winter Village,Winterdorf\n"
                      "style_spring_blossoms,Spring Blossoms,Frühlingsblüten\n"
                      "style_summer_beach,Summer Beach Holiday Memories,Sommerstrand\n");
        for (const char* id : {"2025_02", "2025_03"})
            for (int n = 1; n <= 2; ++n) {
                // Pictures are numbered from 1, while puzzle_index in the progress counts from 0:
                // puzzle_index 0 is picture 1.
                run.WriteFile(std::string("files/monthly_activitys/thumbnails/") + id + "/" + std::to_string(n) +
                                  ".png",
                              Picture(n, false));
                run.WriteFile(std::string("files/monthly_activitys/details/") + id + "/" + std::to_string(n) + ".jpg",
                              Picture(n, true));
            }
    }
    // Needed for each start of the game, later ones in the same test too, because it points the
    // game at the rewritten copy of the content.
    std::vector<std::string> Args(const std::string& clock) const
    {
        return {"--content", content_.string(), "--clock", clock};
    }
    std::string LevelFile(const std::string& id) const
    {
        return ReadAll(run_.DataDir() / "files" / ("play_levels_" + id + ".csv"));
    }

private:
    GameRun& run_;
    fs::path content_;
};

// Three numberings meet here. Pieces in won and playing count from 1, with -1 for no level in
// play. The puzzle counts from 0 and is also the number already collected, so 2 means both puzzles
// are done. The expiry is the end of the February event whatever the id.
nlohmann::json Progress(const std::string& id, std::vector<int> won, int puzzle, int playing)
{
    return {{"identifier", id},       {"expired_time", Ticks(2025, 3, 1)},
            {"level_completed", won}, {"puzzle_index", puzzle},
            {"play_level", playing},  {"remain_level", 0}};
}

// A monthly level one tap from its win.
nlohmann::json NearlyWonLevel(const nlohmann::json& progress, const nlohmann::json& rewards = nlohmann::json::array())
{
    // Game type 4 is what marks the table as a monthly level. Tests that want progress stored
    // beside an ordinary table call TableRecord directly and leave it out.
    return TableRecord(
        OneCardFromAWin(),
        {{"gameType", 4}, {"monthly_activity_data", progress}, {"monthly_activity_reward_datas", rewards}});
}

// Cards on screen are named by slot, so this must get the same record that was stored for the run.
// The command has no line break at its end; the caller adds it.
std::string TapKing(const nlohmann::json& record)
{
    return "tap Poker_" + std::to_string(SlotOf(record, kKingOfSpades));
}

// The waits add up to 5.1 seconds of game time, and the countdown checked in the first test
// depends on that sum. Changing a wait here changes the expected label there.
const std::string kOpenEvent = "wait 3\ntap new_button\nwait 0.6\ntap MonthlyActivity_Btn\nwait 1.5\n";

TEST(MonthlyEventScenario, TheFirstStartDealsTheEventsLevelsOnceAndLaterStartsPlayTheSameDeals)
{
    GameRun run;
    MonthlyEvent event(run);
    ASSERT_EQ(run.Run(kOpenEvent + "dump event.json\nscreenshot event.png\ntap button_play\nwait 2\nquit\n",
                      event.Args("2025-02-10T10:00:00")),
              0)
        << run.Log();
    ScreenDump screen = ScreenDump::Read(run.PathOf("event.json"));
    ASSERT_TRUE(screen.Shows("monthly_activity_scene")) << run.Log();
    EXPECT_EQ(screen.Text("title_label"), "Winter Village");
    // From 10:00 on 10 February to 10:00 on 28 February is 18 days, and 14 hours more reach 1
    // March; the 5 seconds spent opening the event leave 18:13:59:55.
    EXPECT_EQ(screen.Text("remian_label"), "18:13:59:55") << "to 1 March 00:00 from 10:00:05 on 10 February";
    EXPECT_EQ(screen.Text("page_1/title_background/layouts/number_label"), "0/4");
    // The size of a puzzle stays hidden until the one before it is collected; the test of the last
    // piece sees this label turn into 0/9.
    EXPECT_EQ(screen.Text("page_2/title_background/layouts/number_label"), "0/?");
    EXPECT_TRUE(screen.Shows("page_1/layouts/puzzles/1/light")) << "the first piece not yet won is selected";
    EXPECT_EQ(screen.Text("button_play/label"), "Play");

    const std::string levels = event.LevelFile("2025_02");
    const auto lines = Lines(levels);
    ASSERT_EQ(lines.size(), 13u) << "4 + 9 pieces";
    auto record = run.Record(kGame).value();
    EXPECT_EQ(record["gameType"], 4);
    EXPECT_EQ(record["monthly_activity_data"]["identifier"], "2025_02");
    EXPECT_EQ(record["monthly_activity_data"]["play_level"], 1);
    // Level 1 is the first line of the list, so piece n is played from line n - 1.
    EXPECT_EQ(DealtCards(record), Numbers(lines[0]));

    // Another start: the list is read, not dealt again, and piece 1 is offered to go on with.
    ASSERT_EQ(run.Run(kOpenEvent + "dump again.json\nquit\n", event.Args("2025-02-11T10:00:00")), 0) << run.Log();
    EXPECT_EQ(event.LevelFile("2025_02"), levels);
    ScreenDump again = ScreenDump::Read(run.PathOf("again.json"));
    EXPECT_EQ(again.Text("button_play/label"), "Continue");
}

TEST(MonthlyEventScenario, AWonLevelHandedOnWithContinueRemovesItsPiece)
{
    GameRun run;
    MonthlyEvent event(run);
    // Nothing won yet and piece 2 in play, so the win has to remove piece 2 and not simply the
    // first one.
    auto record = NearlyWonLevel(Progress("2025_02", {}, 0, 2));
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(run.Run("wait 1\n" + TapKing(record) +
                          "\nwait 1.5\ndump win.json\ntap Canvas/Layout/NewGame_Btn\nwait 1.5\n"
                          "dump event.json\nscreenshot half.png\nquit\n",
                      event.Args("2025-02-10T10:00:00")),
              0)
        << run.Log();
    // Taken before the tap: the button with the new-game name reads Continue after a monthly
    // level, and pressing it is what leads back to the event.
    EXPECT_EQ(ScreenDump::Read(run.PathOf("win.json")).Text("NewGame_Btn/Text"), "Continue");
    ScreenDump screen = ScreenDump::Read(run.PathOf("event.json"));
    ASSERT_TRUE(screen.Shows("monthly_activity_scene")) << run.Log();
    EXPECT_FALSE(screen.Shows("page_1/layouts/puzzles/2"));
    EXPECT_TRUE(screen.Shows("page_1/layouts/puzzles/1"));
    EXPECT_EQ(screen.Text("page_1/title_background/layouts/number_label"), "1/4");
    auto after = run.Record(kGame).value()["monthly_activity_data"];
    EXPECT_EQ(after["level_completed"], nlohmann::json::array({2}));
    // No level is in play once the win has been handed on; -1 is the value for that, as 0 would be
    // a number like any other.
    EXPECT_EQ(after["play_level"], -1);
    EXPECT_EQ(after["remain_level"], 0);
}

TEST(MonthlyEventScenario, TheLastPieceCollectsThePuzzleWithTheRewardAndTheNextPageComesIn)
{
    GameRun run;
    MonthlyEvent event(run);
    // Pieces 1 to 3 are won and 4 is in play, so this single win completes the puzzle of four.
    auto record = NearlyWonLevel(Progress("2025_02", {1, 2, 3}, 0, 4));
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(run.Run("wait 1\n" + TapKing(record) +
                          "\nwait 1.5\ntap Canvas/Layout/NewGame_Btn\nwait 2\n"
                          "dump reward.json\nscreenshot reward.png\ntap button_close\nwait 2\ndump "
                          "next.json\nscreenshot next.png\nquit\n",
                      event.Args("2025-02-10T10:00:00")),
              0)
        << run.Log();
    ScreenDump reward = ScreenDump::Read(run.PathOf("reward.json"));
    ASSERT_TRUE(reward.Shows("monthly_activity_view_reward_scene")) << run.Log();
    EXPECT_EQ(reward.Sprite("Canvas/thumbnail_image"), "monthly_activitys/thumbnails/2025_02/1.png");
    ScreenDump next = ScreenDump::Read(run.PathOf("next.json"));
    EXPECT_FALSE(next.Shows("monthly_activity_view_reward_scene"));
    EXPECT_TRUE(next.Shows("page_1/puzzle_collected"));
    EXPECT_EQ(next.Text("page_1/title_background/layouts/number_label"), "4/4");
    EXPECT_EQ(next.Text("page_2/title_background/layouts/number_label"), "0/9");
    auto page = next.Rect("page_2"), window = next.Rect("monthly_activity_scene");
    // A rectangle is x, y, width, height, so this compares the two middles, with 4 pixels allowed
    // for rounding and the end of the slide.
    EXPECT_NEAR(page[0] + page[2] / 2, window[0] + window[2] / 2, 4) << "the next puzzle is centred";
    EXPECT_GT(next.Rect("page_layouts/light")[0], next.Rect("page_layouts/dot_0")[0]) << "the page mark follows";
    EXPECT_FALSE(next.Shows("page_layouts/dot_1")) << "two pages, two marks";
    EXPECT_TRUE(next.Shows("page_2/layouts/puzzles/1/light"));
    auto after = run.Record(kGame).value();
    // Collecting does three things to the record: the puzzle index goes from 0 to 1, the won
    // pieces are emptied for the new puzzle, and a reward is added. The reward numbers its puzzle
    // from 1, so it says 1 for the puzzle that had index 0.
    EXPECT_EQ(after["monthly_activity_data"]["puzzle_index"], 1);
    EXPECT_EQ(after["monthly_activity_data"]["level_completed"], nlohmann::json::array());
    ASSERT_EQ(after["monthly_activity_reward_datas"].size(), 1u);
    EXPECT_EQ(after["monthly_activity_reward_datas"][0]["identifier"], "2025_02");
    EXPECT_EQ(after["monthly_activity_reward_datas"][0]["puzzle_index"], 1);
    EXPECT_EQ(after["monthly_activity_reward_datas"][0]["monthly_style"], "style_winter_village");
}

TEST(MonthlyEventScenario, LeavingALevelInPlayAsksFirstAndCancellingKeepsIt)
{
    GameRun run;
    MonthlyEvent event(run);
    auto record = NearlyWonLevel(Progress("2025_02", {1}, 0, 3));
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(run.Run("wait 1\ntap new_button\nwait 0.6\ntap Random_Game_Btn\nwait 0.6\ndump asked.json\n"
                      "tap button_cacel\nwait 0.6\ndump kept.json\nquit\n",
                      event.Args("2025-02-10T10:00:00")),
              0)
        << run.Log();
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("asked.json")).Shows("monthly_activity_message_scene")) << run.Log();
    EXPECT_FALSE(ScreenDump::Read(run.PathOf("kept.json")).Shows("monthly_activity_message_scene"));
    auto kept = run.Record(kGame).value();
    EXPECT_EQ(kept["gameType"], 4);
    EXPECT_EQ(kept["monthly_activity_data"]["play_level"], 3);
    EXPECT_EQ(SlotOf(kept, kKingOfSpades), SlotOf(record, kKingOfSpades)) << "the same table";

    // Starts from the record the first run left behind, which still holds the level, and this time
    // agrees to leave it. The ordinary game that follows has type 0.
    ASSERT_EQ(
        run.Run("wait 1\ntap new_button\nwait 0.6\ntap Random_Game_Btn\nwait 0.6\ntap button_sure\nwait 2\nquit\n",
                event.Args("2025-02-10T10:05:00")),
        0)
        << run.Log();
    EXPECT_EQ(run.Record(kGame).value()["gameType"], 0);
}

TEST(MonthlyEventScenario, TheEndOfAnEventHandsOverToTheNextResetsProgressAndKeepsTheCollection)
{
    GameRun run;
    MonthlyEvent event(run);
    // One collected puzzle, in keeping with the progress below, which stands at puzzle index 1.
    nlohmann::json rewards = nlohmann::json::array({{{"play_date", Ticks(2025, 2, 20)},
                                                     {"identifier", "2025_02"},
                                                     {"puzzle_index", 1},
                                                     {"monthly_style", "style_winter_village"},
                                                     {"year", 0}}});
    auto record = NearlyWonLevel(Progress("2025_02", {2}, 1, 3), rewards);
    run.SetPref(kGame, record.dump());
    // Twenty seconds before the end of February; the handover waits on the app clock.
    ASSERT_EQ(run.Run("wait 30\ntap new_button\nwait 0.6\ntap MonthlyActivity_Btn\nwait 1.5\ndump march.json\nquit\n",
                      event.Args("2025-02-28T23:59:40")),
              0)
        << run.Log();
    // The 30 seconds of waiting carry the clock from 23:59:40 to 00:00:10 on 1 March before the
    // event is opened.
    ScreenDump march = ScreenDump::Read(run.PathOf("march.json"));
    EXPECT_EQ(march.Text("title_label"), "Spring Blossoms") << run.Log();
    auto after = run.Record(kGame).value();
    EXPECT_EQ(after["monthly_activity_data"]["identifier"], "2025_03");
    EXPECT_EQ(after["monthly_activity_data"]["puzzle_index"], 0);
    EXPECT_EQ(after["monthly_activity_data"]["level_completed"], nlohmann::json::array());
    EXPECT_EQ(after["monthly_activity_reward_datas"].size(), 1u);
    EXPECT_EQ(after["monthly_activity_reward_datas"][0]["identifier"], "2025_02");
    // The new event gets its own level list, again 4 + 9 deals, in a file named after its id.
    EXPECT_EQ(Lines(event.LevelFile("2025_03")).size(), 13u);
}

TEST(MonthlyEventScenario, ANewEventListOnTheServerIsPickedUpByTheHourlyLoop)
{
    GameRun run;
    MonthlyEvent event(run);
    // The only event ends twenty seconds after the start; the next is not on any list yet. The
    // script waits well past the hour, since each request takes many headless seconds.
    const std::string ending =
        "identifier,style,start,limit\n2025_02,style_winter_village,2025-02-01,2025-02-10T10:00:20\n";
    run.WriteFile("files/monthly_activitys/monthly_activitys.csv", ending);
    const fs::path served = run.DataDir() / "served";
    fs::create_directories(served / "monthly_activitys");
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before the game can ask for it. Writing again replaces the old list.
    auto serve = [&](const std::string& list) {
        std::ofstream(served / "monthly_activitys/monthly_activitys.csv") << list;
        std::ofstream(served / "monthly_activitys/localization_activity.csv")
            << "key,English\nstyle_winter_village,Winter Village\nstyle_garden_birds,Garden Birds\n";
    };
    serve(ending);
    ContentServerProcess server(served, run.DataDir());
    ASSERT_TRUE(server.Running());
    auto args = event.Args("2025-02-10T10:00:00");
    args.insert(args.end(), {"--content-server", server.Base()});
    // Start returns while the game is still running, unlike Run, so the test can change the served
    // list in the middle. The 8000 seconds are game time, 2 hours 13 minutes, enough for the
    // hourly check to come round.
    ASSERT_TRUE(run.Start(
        "wait 8000\ntap new_button\nwait 0.6\ntap MonthlyActivity_Btn\nwait 1.5\ndump later.json\nquit\n", args));
    // Counts the requests for the event list in the server's record. The defaults in value() let
    // entries without a kind or path pass as no match.
    auto fetched = [&] {
        int lists = 0;
        for (const auto& seen : server.Seen())
            lists +=
                seen.value("kind", "") == "file" && seen.value("path", "") == "monthly_activitys/monthly_activitys.csv";
        return lists;
    };
    // The list of the start-up download, then a new one on the server before the hour is up.
    ASSERT_TRUE(run.WaitFor([&] { return fetched() >= 1; }, 60));
    ASSERT_EQ(fetched(), 1) << "too slow a machine: the hour went by before the list could change";
    // The new event starts at the second the old one ends, and since that moment has long passed
    // when the script opens the event, the garden event is the one to expect.
    serve(ending + "garden,style_garden_birds,2025-02-10T10:00:20,2025-03-01\n");
    EXPECT_EQ(run.Wait(), 0) << run.Log();
    EXPECT_GE(fetched(), 2);
    const fs::path list = run.DataDir() / "files/monthly_activitys/monthly_activitys.csv";
    EXPECT_NE(ReadAll(list).find("garden"), std::string::npos);
    EXPECT_EQ(ScreenDump::Read(run.PathOf("later.json")).Text("title_label"), "Garden Birds") << run.Log();
    EXPECT_EQ(run.Record(kGame).value()["monthly_activity_data"]["identifier"], "garden");
}

TEST(MonthlyEventScenario, AnotherPageOffersTheWayBackAndAllCollectedOffersNothing)
{
    GameRun run;
    MonthlyEvent event(run);
    // Puzzle index 1 with no level in play: the first puzzle is collected and the second is the
    // current one.
    run.SetPref(kGame,
                TableRecord(OneCardFromAWin(), {{"monthly_activity_data", Progress("2025_02", {}, 1, -1)}}).dump());
    ASSERT_EQ(
        run.Run(kOpenEvent +
                    "dump second.json\ndrag page_2 offset -150 0 to page_2 offset 150 0\nwait 1\ndump first.json\n"
                    "tap button_play\nwait 1\ndump back.json\nquit\n",
                event.Args("2025-02-10T10:00:00")),
        0)
        << run.Log();
    auto centred = [](const ScreenDump& screen, const std::string& page) {
        auto rect = screen.Rect(page), window = screen.Rect("monthly_activity_scene");
        return std::abs((rect[0] + rect[2] / 2) - (window[0] + window[2] / 2)) <= 4;
    };
    ScreenDump second = ScreenDump::Read(run.PathOf("second.json"));
    EXPECT_TRUE(centred(second, "page_2")) << "it opens on the current puzzle";
    EXPECT_EQ(second.Text("button_play/label"), "Play");
    ScreenDump first = ScreenDump::Read(run.PathOf("first.json"));
    EXPECT_TRUE(centred(first, "page_1")) << run.Log();
    EXPECT_EQ(first.Text("button_play/label"), "Next") << "a collected page points on to the current one";
    EXPECT_TRUE(centred(ScreenDump::Read(run.PathOf("back.json")), "page_2"));

    // Index 2 is one past the last of the two puzzles, which stands for everything collected.
    run.SetPref(kGame,
                TableRecord(OneCardFromAWin(), {{"monthly_activity_data", Progress("2025_02", {}, 2, -1)}}).dump());
    ASSERT_EQ(run.Run(kOpenEvent + "dump done.json\nquit\n", event.Args("2025-02-10T10:00:00")), 0) << run.Log();
    ScreenDump done = ScreenDump::Read(run.PathOf("done.json"));
    EXPECT_TRUE(centred(done, "page_2")) << "the last page";
    EXPECT_TRUE(done.Shows("page_2/puzzle_collected"));
    EXPECT_FALSE(done.Shows("button_play"));
}

TEST(MonthlyEventScenario, DamagedProgressAShortLevelListAndAPictureThatDoesNotDecodeAreMendedAndTheCollectionKept)
{
    GameRun run;
    MonthlyEvent event(run);
    nlohmann::json rewards = nlohmann::json::array({{{"play_date", Ticks(2025, 1, 20)},
                                                     {"identifier", "2025_01"},
                                                     {"puzzle_index", 1},
                                                     {"monthly_style", "style_a"},
                                                     {"year", 0}}});
    // Piece 2 would be valid, but 99 is not in a puzzle of 4, and the expected mending drops the
    // whole list of won pieces, not just the bad one.
    auto record = TableRecord(OneCardFromAWin(), {{"monthly_activity_data", Progress("2025_02", {2, 99}, 0, -1)},
                                                  {"monthly_activity_reward_datas", rewards}});
    run.SetPref(kGame, record.dump());
    const std::string deal =
        "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,"
        "34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51\n";
    // Three deals where the two puzzles need 13.
    run.WriteFile("files/play_levels_2025_02.csv", deal + deal + deal);
    // The bytes begin as a JPEG does but no picture follows, so it is the decoding that fails.
    run.WriteFile("files/monthly_activitys/details/2025_02/1.jpg", "\xff\xd8\xff\xe0 not a picture");
    ASSERT_EQ(run.Run(kOpenEvent + "dump event.json\nquit\n", event.Args("2025-02-10T10:00:00")), 0) << run.Log();
    ScreenDump screen = ScreenDump::Read(run.PathOf("event.json"));
    ASSERT_TRUE(screen.Shows("monthly_activity_scene")) << run.Log();
    EXPECT_EQ(screen.Text("page_1/title_background/layouts/number_label"), "0/4");
    // The page is still shown, just without its background, and the second puzzle's picture is
    // unaffected.
    EXPECT_EQ(screen.Sprite("page_1/layouts/background"), "");
    EXPECT_EQ(screen.Sprite("page_2/layouts/background"), "monthly_activitys/details/2025_02/2.jpg");
    auto after = run.Record(kGame).value();
    EXPECT_EQ(after["monthly_activity_data"]["level_completed"], nlohmann::json::array())
        << "piece 99 of 4: started again";
    // The collected puzzle is from an event that is not on the list, and it has to survive
    // unchanged all the same.
    EXPECT_EQ(after["monthly_activity_reward_datas"], rewards);
    const auto lines = Lines(event.LevelFile("2025_02"));
    EXPECT_EQ(lines.size(), 13u) << "a short list is dealt again";
    EXPECT_NE(run.Log().find("names a puzzle or pieces that do not exist"), std::string::npos);
    EXPECT_NE(run.Log().find("does not decode"), std::string::npos);
}

TEST(MonthlyEventScenario, TheCollectionShowsTheNewestYearFirstNewestPictureFirstWithTitlesCut)
{
    GameRun run;
    MonthlyEvent event(run);
    // The year field is 0 in each reward, so the years shown must come from the play date. The
    // last reward below has the id 2025_03 but was played in January 2026, and belongs on the 2026
    // page.
    auto reward = [](long long date, const char* id, int n, const char* style) {
        return nlohmann::json{
            {"play_date", date}, {"identifier", id}, {"puzzle_index", n}, {"monthly_style", style}, {"year", 0}};
    };
    // Deliberately not in date order, so a collection shown in stored order would fail the checks
    // on position.
    nlohmann::json rewards = nlohmann::json::array({reward(Ticks(2025, 2, 3), "2025_02", 1, "style_winter_village"),
                                                    reward(Ticks(2025, 3, 9), "2025_03", 1, "style_summer_beach"),
                                                    reward(Ticks(2025, 2, 20), "2025_02", 2, "style_winter_village"),
                                                    reward(Ticks(2026, 1, 5), "2025_03", 2, "style_spring_blossoms")});
    run.SetPref(kGame, TableRecord(OneCardFromAWin(), {{"monthly_activity_reward_datas", rewards}}).dump());
    ASSERT_EQ(run.Run("wait 1\ntap set_button\nwait 0.6\ntap MonthlyActivity_Button\nwait 1\ndump "
                      "y2026.json\nscreenshot y2026.png\n"
                      "tap button_previous\nwait 1\ndump y2025.json\nscreenshot y2025.png\n"
                      "tap reward_2025_03_1\nwait 0.8\ndump view.json\nscreenshot view.png\nquit\n",
                      event.Args("2026-01-10T10:00:00")),
              0)
        << run.Log();
    ScreenDump y2026 = ScreenDump::Read(run.PathOf("y2026.json"));
    ASSERT_TRUE(y2026.Shows("monthly_activity_reward_scene")) << run.Log();
    EXPECT_EQ(y2026.Text("year_label"), "2026");
    EXPECT_TRUE(y2026.Shows("button_previous"));
    EXPECT_FALSE(y2026.Shows("button_next"));
    EXPECT_EQ(y2026.Text("reward_2025_03_2/title_label"), "Spring Blossoms") << "15 characters stay whole";

    ScreenDump y2025 = ScreenDump::Read(run.PathOf("y2025.json"));
    EXPECT_EQ(y2025.Text("year_label"), "2025");
    EXPECT_FALSE(y2025.Shows("button_previous"));
    EXPECT_TRUE(y2025.Shows("button_next"));
    EXPECT_FALSE(y2025.Shows("reward_2025_03_2"));
    auto newest = y2025.Rect("reward_2025_03_1"), middle = y2025.Rect("reward_2025_02_2"),
         oldest = y2025.Rect("reward_2025_02_1");
    // Ten times y plus x gives the reading order: a lower row outweighs a place further right, so
    // the comparison holds for tiles side by side and for tiles on different rows.
    EXPECT_LT(newest[0] + newest[1] * 10, middle[0] + middle[1] * 10) << "newest first";
    EXPECT_LT(middle[0] + middle[1] * 10, oldest[0] + oldest[1] * 10);
    // Twelve characters and three dots make 15, the same length as Spring Blossoms, which is shown
    // whole.
    EXPECT_EQ(y2025.Text("reward_2025_03_1/title_label"), "Summer Beach...");
    EXPECT_EQ(y2025.Text("reward_2025_03_1/date_label"), "3/9/2025");
    EXPECT_FALSE(y2025.Shows("reward_2025_03_1/loading"));

    ScreenDump view = ScreenDump::Read(run.PathOf("view.json"));
    ASSERT_TRUE(view.Shows("monthly_activity_view_scene"));
    // The path starts at the view's own scene because the tiles of the collection have a
    // title_label too; here the title is not cut.
    EXPECT_EQ(view.Text("monthly_activity_view_scene/Canvas/title_label"), "Summer Beach Holiday Memories");
}

} // namespace
