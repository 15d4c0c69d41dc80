// The daily challenge through the real binary with a fixed clock: the
// calendar's bounds and paging, the deal of a day, crowns and the month's
// progress, and the win that returns to the calendar.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The keys of the saved records the tests plant before a run and read back after it: the table,
// the statistics and the daily challenge.
constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
constexpr const char* kStats = "_SOLITAIRE_STATS_DTAT_FILE_NAME_2";
constexpr const char* kChallenge = "_SOLITAIRE_CHALLENGEDATA_FILE_NAME_2";
// Suits run from 0 to 3 and ranks from 1 (ace) to 13 (king), which gives the cards 0 to 51. The
// king of spades is Card(0, 13) = 12 and the next suit's ace is Card(1, 1) = 13.
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }

// Ticks of 00:00 of a day: 100 ns steps since 1 January of the year 1.
long long Ticks(int y, unsigned m, unsigned d)
{
    using namespace std::chrono;
    // Both dates are whole days in the same calendar, so the difference is an exact day count. For
    // 20 March 2024 it is 738964, which gives 638'464'896'000'000'000 ticks. That needs 64 bits,
    // hence the cast before the multiplication.
    auto days = (sys_days{year{y} / month{m} / day{d}} - sys_days{year{1} / January / 1}).count();
    return static_cast<long long>(days) * 864'000'000'000LL;
}

// The deals in file order, one line each. Blank lines are left out, so a line's position can be
// used as a day's index. A file that cannot be opened gives an empty list, which the caller must
// rule out before it takes a remainder by the size.
std::vector<std::string> ShippedDailyLines()
{
    std::ifstream in(SOLITAIRE_SOURCE_DIR "/content/files/daily_solitaire_datas.csv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The 52 cards in ascending order: not a shuffled deal, but a complete deck without duplicates,
// which is what a stored day needs to count as playable.
std::vector<int> Deck()
{
    std::vector<int> cards;
    for (int i = 0; i < 52; ++i)
        cards.push_back(i);
    return cards;
}

// Builds the stored challenge record. Both dates are in ticks; first sets the earliest month the
// calendar offers, and playing is the day whose game is on the table, or 0 when the test has none.
nlohmann::json Challenge(long long first, long long playing, const nlohmann::json& days)
{
    return {{"first_install_time", first}, {"current_play_date", playing}, {"challengeDay_list", days}};
}

// A solved value of 0 is a day not won yet, 2 a day won on its own date and 1 a day won later; the
// crown test below checks the last two.
nlohmann::json DayRecord(long long date, int solved)
{
    return {{"datetime", date}, {"solved_Level", solved}, {"level_data", Deck()}};
}

// Today is 20 March 2024 for each run that uses these options, so the 21st is already in the
// future and January is two pages back.
const std::vector<std::string> kMarch2024 = {"--clock", "2024-03-20T10:00:00"};

// True only for an object that is in the dump and marked interactable. An absent object counts as
// not usable, the same as a disabled one.
bool Usable(const ScreenDump& screen, const std::string& name)
{
    const nlohmann::json* object = screen.Find(name);
    return object && object->value("interactable", false);
}

} // namespace

// Nothing is stored beforehand, so the game has to choose the first offered day itself: 1 January
// of the clock's year. The second run uses the same data folder and therefore starts from what the
// first one saved.
TEST(DailyChallengeScenario, AFirstStartOffersTheYearSoFarAndPlaysTheDaysDealFromTheTableAndThenForEver)
{
    GameRun run;
    // Three dumps follow the paging: March as it opens, January after two steps left, and March
    // again after two steps right. Start_Game_Button then plays the selected day, which is still
    // the 20th because paging does not change the selection.
    ASSERT_EQ(run.Run("wait 3\ntap theme_button\nwait 0.5\ndump march.json\nscreenshot march.png\n"
                      "tap left_button\nwait 0.3\ntap left_button\nwait 0.3\ndump january.json\n"
                      "tap right_button\nwait 0.3\ntap right_button\nwait 0.3\ndump back.json\n"
                      "tap Start_Game_Button\nwait 3\ndump playing.json\nquit\n",
                      kMarch2024),
              0)
        << run.Log();
    ScreenDump march = ScreenDump::Read(run.PathOf("march.json"));
    ASSERT_TRUE(march.Shows("Daily_Challenge_Popup")) << run.Log();
    EXPECT_EQ(march.Text("visible_Month_Text"), "March");
    EXPECT_EQ(march.Text("visible_date_text"), "3/20/2024");
    EXPECT_EQ(march.Text("start_Game_Text"), "Play");
    EXPECT_TRUE(Usable(march, "left_button"));
    EXPECT_FALSE(Usable(march, "right_button")) << "no month after the current one";
    EXPECT_TRUE(Usable(march, "day_20"));
    EXPECT_FALSE(Usable(march, "day_21")) << "days after today are disabled";
    EXPECT_TRUE(march.Shows("day_20/light")) << "today is selected";
    // 1 March 2024 was a Friday: the sixth cell of the first row.
    auto first = march.Rect("day_1"), sunday = march.Rect("day_3");
    // Weeks begin on Sunday, so the 1st is in column 5 and the 3rd in column 0 of the next row.
    // The true distance is five cells; asking for more than four, each taken two units narrower,
    // leaves room for rounding and still rules out column 4.
    EXPECT_GT(first[0], sunday[0] + 4 * (first[2] - 2));

    ScreenDump january = ScreenDump::Read(run.PathOf("january.json"));
    EXPECT_EQ(january.Text("visible_Month_Text"), "January");
    EXPECT_FALSE(Usable(january, "left_button")) << "the first offered month";
    EXPECT_TRUE(Usable(january, "right_button"));
    EXPECT_TRUE(Usable(january, "day_1"));
    EXPECT_FALSE(january.Shows("day_20/light")) << "the selected day is in March";
    EXPECT_TRUE(ScreenDump::Read(run.PathOf("back.json")).Shows("day_20/light"))
        << "back in March it is selected again";

    ScreenDump playing = ScreenDump::Read(run.PathOf("playing.json"));
    EXPECT_FALSE(playing.Shows("Daily_Challenge_Popup"));
    EXPECT_EQ(playing.Text("game_type_text"), "Daily Challenge");
    auto lines = ShippedDailyLines();
    ASSERT_FALSE(lines.empty());
    // The day's line is the number of days since 1 January 2017, wrapped round the table's length.
    // For 20 March 2024 that is 2635 % lines.size().
    const size_t index =
        static_cast<size_t>((Ticks(2024, 3, 20) - Ticks(2017, 1, 1)) / 864'000'000'000LL) % lines.size();
    auto challenge = run.Record(kChallenge).value();
    EXPECT_EQ(challenge["first_install_time"], Ticks(2024, 1, 1));
    EXPECT_EQ(challenge["current_play_date"], Ticks(2024, 3, 20));
    ASSERT_EQ(challenge["challengeDay_list"].size(), 1u);
    EXPECT_EQ(challenge["challengeDay_list"][0]["level_data"].get<std::vector<int>>(), Numbers(lines[index]));
    auto dealt = run.Record(kGame).value();
    EXPECT_EQ(dealt["gameType"], 3);

    // Another start with another daily table: the day keeps the deal it was first given.
    std::string other;
    // Shifts the table by one line: line i now holds the deal of line i + 1, and the last line
    // holds the first. The length is unchanged, so the day's index stays the same and a fresh
    // lookup there would read the neighbouring deal.
    for (size_t i = 0; i < lines.size(); ++i)
        other += lines[(i + 1) % lines.size()] + "\n";
    run.WriteFile("files/daily_solitaire_datas.csv", other);
    ASSERT_EQ(run.Run("wait 3\ntap theme_button\nwait 0.5\ntap Start_Game_Button\nwait 3\nquit\n", kMarch2024), 0)
        << run.Log();
    auto again = run.Record(kChallenge).value();
    // Both the stored deal and the table dealt from it must equal those of the first run, so the
    // day's record takes precedence over the table file.
    EXPECT_EQ(again["challengeDay_list"], challenge["challengeDay_list"]);
    EXPECT_EQ(run.Record(kGame).value()["poker_index_list"], dealt["poker_index_list"]);
}

TEST(DailyChallengeScenario, AWonChallengeReturnsToTheCalendarWithItsCrownAndEntersNoStatistics)
{
    struct Case {
        unsigned day;
        int solved;
        const char* crown;
    };
    // The clock stands at the 20th in both cases. Winning the 20th is a win on the day itself and
    // stores 2; winning the 19th is a late win and stores 1, with a different crown sprite.
    for (const Case& c : {Case{20, 2, "crown"}, Case{19, 1, "crown_1"}}) {
        SCOPED_TRACE(c.crown);
        GameRun run;
        auto record = TableRecord(OneCardFromAWin(), {{"gameType", 3}, {"gameTime", 100.0}, {"gameStepNumber", 30}});
        run.SetPref(kGame, record.dump());
        // current_play_date tells the game which day the planted table belongs to. Both days are
        // stored unsolved, so the win has to mark the right one and the solved count has to come
        // out as 1.
        run.SetPref(kChallenge, Challenge(Ticks(2024, 1, 1), Ticks(2024, 3, c.day),
                                          {DayRecord(Ticks(2024, 3, 19), 0), DayRecord(Ticks(2024, 3, 20), 0)})
                                    .dump());
        // The king of spades is the last card to be played. Its object is named after its slot in
        // the saved table and not after its card number, so the slot is looked up in the record.
        ASSERT_EQ(run.Run("wait 1\ntap Poker_" + std::to_string(SlotOf(record, Card(0, 13))) +
                              "\nwait 1.5\ndump calendar.json\nscreenshot calendar.png\nquit\n",
                          kMarch2024),
                  0)
            << run.Log();
        ScreenDump calendar = ScreenDump::Read(run.PathOf("calendar.json"));
        ASSERT_TRUE(calendar.Shows("Daily_Challenge_Popup")) << run.Log();
        EXPECT_FALSE(calendar.Shows("GameWinPopup"));
        const std::string day = "day_" + std::to_string(c.day);
        EXPECT_TRUE(calendar.Shows(day + "/light")) << "the won day is selected";
        EXPECT_EQ(calendar.Sprite(day + "/crown"), c.crown);
        EXPECT_EQ(calendar.Text(day + "/light/number"), "") << "the crown takes the number's place";
        EXPECT_EQ(calendar.Text("start_Game_Text"), "Play Again");
        EXPECT_EQ(calendar.Text("Solved_text"), "Solved");
        EXPECT_EQ(calendar.Text("history_accumulated_solved_text"), "Solved so far: 1");
        auto challenge = run.Record(kChallenge).value();
        // The days were stored in date order, so the 19th is entry 0 and the 20th entry 1.
        EXPECT_EQ(challenge["challengeDay_list"][c.day == 19 ? 0 : 1]["solved_Level"], c.solved);
        // Either outcome is accepted: no statistics record at all, or one whose game count is
        // still 0.
        EXPECT_FALSE(run.Record(kStats).has_value() &&
                     run.Record(kStats).value()["_OneCardStats"]["GameCount"].get<int>() != 0)
            << "a challenge enters no statistics";
    }
}

TEST(DailyChallengeScenario, TheMonthsStarAndBarFollowItsWonDays)
{
    struct Case {
        int won;
        const char* tint;
    };
    // January has 31 days, so the cases run from an empty month to a full one. A single win keeps
    // the star's tint of an empty month; 10, 20 and 31 wins each have their own.
    const Case cases[] = {{0, "#00000064"}, {1, "#00000064"}, {10, "#ff9900ff"}, {20, "#ffffffff"}, {31, "#fff100ff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        GameRun run;
        nlohmann::json days = nlohmann::json::array();
        for (int d = 1; d <= c.won; ++d)
            days.push_back(DayRecord(Ticks(2024, 1, static_cast<unsigned>(d)), 2));
        run.SetPref(kChallenge, Challenge(Ticks(2024, 1, 1), 0, days).dump());
        ASSERT_EQ(run.Run("wait 3\ntap theme_button\nwait 0.5\ntap left_button\nwait 0.3\ntap left_button\nwait 0.3\n"
                          "dump january.json\nquit\n",
                          kMarch2024),
                  0)
            << run.Log();
        ScreenDump january = ScreenDump::Read(run.PathOf("january.json"));
        EXPECT_EQ(january.Color("star_Image"), c.tint);
        EXPECT_EQ(january.Text("schedule_max_text"), "31");
        const double track = static_cast<double>(january.Rect("progress/track")[2]);
        const double bar = static_cast<double>(january.Rect("schedule_Image")[2]);
        // One win is drawn as one and a half days, the other counts in proportion. On a track 310
        // wide, one win gives 15 and not 10, and ten wins give 100.
        const double share = c.won == 1 ? 1.5 / 31 : c.won / 31.0;
        EXPECT_NEAR(bar, track * share, 1.5);
    }
}

TEST(DailyChallengeScenario, PagingCrossesTheYearAndKnowsTheLeapDay)
{
    GameRun run;
    // The stored first day is what lets the calendar go back into 2024; a fresh start under this
    // clock would begin at January 2025.
    run.SetPref(kChallenge, Challenge(Ticks(2024, 1, 1), 0, nlohmann::json::array()).dump());
    std::string script = "wait 3\ntap theme_button\nwait 0.5\n";
    for (int i = 0; i < 3; ++i)
        script += "tap left_button\nwait 0.2\n";
    script += "dump december.json\n";
    // Three steps back from March 2025 reach December 2024, and ten more reach February 2024, one
    // month after the first offered one.
    for (int i = 0; i < 10; ++i)
        script += "tap left_button\nwait 0.2\n";
    script += "dump february.json\nquit\n";
    ASSERT_EQ(run.Run(script, {"--clock", "2025-03-05T09:00:00"}), 0) << run.Log();
    ScreenDump december = ScreenDump::Read(run.PathOf("december.json"));
    EXPECT_EQ(december.Text("visible_Month_Text"), "December");
    EXPECT_TRUE(december.Shows("day_31"));
    ScreenDump february = ScreenDump::Read(run.PathOf("february.json"));
    EXPECT_EQ(february.Text("visible_Month_Text"), "February");
    EXPECT_TRUE(february.Shows("day_29")) << "2024 is a leap year";
    EXPECT_FALSE(february.Shows("day_30"));
    EXPECT_TRUE(Usable(february, "left_button")) << "January 2024 is still to come";
}

TEST(DailyChallengeScenario, BadStoredDaysAndAClockBeforeTheFirstDayNeverBreakTheCalendar)
{
    GameRun run;
    // The first day lies after the clock; a day's deal is not a deck; a day is stored twice.
    auto bad = DayRecord(Ticks(2024, 6, 1), 0);
    bad["level_data"] = {1, 2, 3};
    // Two records for 1 June, in this order: unsolved with a deal of three cards, then solved with
    // a full deck. The order matters, because the checks below expect the calendar to read the
    // first one.
    run.SetPref(kChallenge, Challenge(Ticks(2024, 6, 1), 0, {bad, DayRecord(Ticks(2024, 6, 1), 2)}).dump());
    ASSERT_EQ(run.Run("wait 3\ntap theme_button\nwait 0.5\ndump june.json\ntap Start_Game_Button\nwait 1\n"
                      "dump after.json\nquit\n",
                      kMarch2024),
              0)
        << run.Log();
    ScreenDump june = ScreenDump::Read(run.PathOf("june.json"));
    EXPECT_EQ(june.Text("visible_Month_Text"), "June");
    EXPECT_FALSE(Usable(june, "left_button"));
    // The first day is later than today, so June is the only month on offer and paging is closed
    // in both directions.
    EXPECT_FALSE(Usable(june, "right_button"));
    EXPECT_TRUE(june.Shows("day_1/light"));
    EXPECT_EQ(june.Text("Solved_text"), "Not solved yet") << "the first record of the day counts";
    // A deal that is not a deck starts no game: the table keeps its own.
    ScreenDump after = ScreenDump::Read(run.PathOf("after.json"));
    EXPECT_TRUE(after.Shows("Daily_Challenge_Popup"));
    EXPECT_NE(after.Text("game_type_text"), "Daily Challenge");
    // The refused start must not tidy the list either: both records of the day are still stored.
    EXPECT_EQ(run.Record(kChallenge).value()["challengeDay_list"].size(), 2u) << "nothing stored is lost";

    // A record that does not parse is kept aside and the calendar starts afresh.
    GameRun broken;
    // The text breaks off inside the array, so the parser rejects the whole record and not just
    // one field.
    broken.SetPref(kChallenge, "{\"first_install_time\": [}");
    ASSERT_EQ(broken.Run("wait 3\ntap theme_button\nwait 0.5\ndump fresh.json\nquit\n", kMarch2024), 0) << broken.Log();
    EXPECT_EQ(ScreenDump::Read(broken.PathOf("fresh.json")).Text("visible_Month_Text"), "March");
    // The unreadable text moves to a key of its own, so the fresh record does not overwrite it.
    EXPECT_TRUE(broken.Pref(std::string(kChallenge) + ".corrupt").has_value());
}
