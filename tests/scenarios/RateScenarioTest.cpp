// The rating prompt after wins: when it comes, where five stars lead, and
// what the feedback popup keeps and offers, in each shape of screen.
#include "../game/ContentServerProcess.h"
#include "GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Starts the game on a stored table that is one tap from a win and checks what follows the win:
// the rating prompt, the store page or the feedback popup. A test builds a record with
// WinnableRecord, stores it under kGame before the run, since the game reads it as it starts, and
// taps the winning card from a script that dumps the screen at chosen moments. The checks then
// compare those dumps with the stored record, the feedback file and the addresses written down by
// the recording opener.
constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.corvane.solitaire";

// One card from a win with the celebration skipped, so the popups follow the win at once.
nlohmann::json WinnableRecord(int winCount, bool isPopRate = false)
{
    nlohmann::json settings = {{"isRightHand", true},
                               {"isTipInformation", true},
                               {"isSound", true},
                               {"isAutoHint", true},
                               {"isCelebrateAnimation", true},
                               {"SkipCelebrateAnimation", true},
                               {"isNotification", true},
                               {"_DrawCardType", 0}};
    // winCount is the number of wins before the tap, so the win under test is number winCount + 1:
    // WinnableRecord(2) leads to win 3. PlayCount is one higher because the game on the table is
    // still unwon.
    return TableRecord(OneCardFromAWin(), {{"WinCount", winCount},
                                           {"PlayCount", winCount + 1},
                                           {"gameTime", 100.0},
                                           {"gameStepNumber", 30},
                                           {"isPopRate", isPopRate},
                                           {"_SettingData", settings}});
}

std::string WinningTap(const nlohmann::json& record)
{
    // Card 12 is the king of suit 0. The objects on the table are named by slot and not by card,
    // so the record passed here must be the one that was stored.
    return "tap Poker_" + std::to_string(SlotOf(record, 12)) + "\n";
}

// A stand-in for the desktop's opener: it notes each address it is given, one a line.
std::vector<std::string> UseRecordingOpener(GameRun& run)
{
    const std::string opened = run.PathOf("opened.txt");
    // Appending with >> keeps a line for each call, so an address opened twice gives two lines
    // instead of one overwritten file.
    run.WriteFile("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened + "'\n");
    std::filesystem::permissions(run.PathOf("opener.sh"), std::filesystem::perms::owner_all);
    // These arguments have to go to each Run that may open an address, a restart included; the
    // opener is not remembered in the data folder by this helper.
    return {"--url-opener", run.PathOf("opener.sh")};
}

// The addresses the opener was given; it runs beside the game, so give it a moment to write.
std::vector<std::string> Opened(const GameRun& run, size_t expected)
{
    std::vector<std::string> lines;
    // At most 100 readings 50 ms apart, about 5 seconds. If too few lines have come by then, what
    // was found is returned and the caller's comparison fails with it. With `expected` 0 the first
    // reading already ends the loop.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each attempt reads the file from its start, so the lines of the attempt before must go
        // or they would count twice. A file that does not exist yet simply gives no lines.
        lines.clear();
        std::ifstream in(run.PathOf("opened.txt"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        if (lines.size() >= expected)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return lines;
}

// One unparsed JSON text for each stored feedback. A missing file reads as an empty list, which is
// how the tests see that nothing was kept. Unlike Opened it does not wait, as it is called after
// the game has ended.
std::vector<std::string> FeedbackLines(const GameRun& run)
{
    std::vector<std::string> lines;
    std::ifstream in(run.PathOf("files/feedback/feedback.jsonl"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The rect is x, y, width and height. Touching the edge is allowed: x 0 with width 540 fits a
// window 540 wide, 541 does not. An empty rect fails, so a part without a size cannot pass.
bool Inside(const std::array<long, 4>& rect, int width, int height)
{
    return rect[2] > 0 && rect[3] > 0 && rect[0] >= 0 && rect[1] >= 0 && rect[0] + rect[2] <= width &&
           rect[1] + rect[3] <= height;
}

// Turns %0D%0A back into the line break the mail body is checked for. A plus sign stays a plus
// sign, and a percent sign with fewer than two characters after it is copied as it is; two
// characters that do not start with a hex digit make stoi throw.
std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

TEST(RateScenario, ThePromptComesOnTopOfTheWinPopupOnlyAtAWinCountTheRemoteListNames)
{
    struct Case {
        const char* remote;
        int winsBefore;
        bool rated;
        bool prompt;
    };
    // The win under test is winsBefore + 1. In the first case 4 + 1 = 5 is in the list despite the
    // blank before it and the entry that is no number; in the second, 5 is not among 3 and 10. The
    // third names 5 but the record says rated, and the last reaches 3.
    const Case cases[] = {
        {R"({"rateLevels": "2, 5,x"})", 4, false, true},
        {R"({"rateLevels": "3,10"})", 4, false, false},
        {R"({"rateLevels": "5"})", 4, true, false}, // five stars were given before
        {R"({"rateLevels": "3,10,25,50"})", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remote) + " after " + std::to_string(c.winsBefore) + " wins");
        GameRun run;
        auto record = WinnableRecord(c.winsBefore, c.rated);
        run.SetPref(kGame, record.dump());
        run.WriteFile("remote_config.json", c.remote);
        // The list is written before the server starts, and the server lives until the end of the
        // loop body, so it answers during the whole run. Each case has its own server and data
        // folder.
        ContentServerProcess server(run.DataDir(), run.DataDir(),
                                    {"--remote-config", run.PathOf("remote_config.json")});
        ASSERT_TRUE(server.Running());
        ASSERT_EQ(run.Run("wait 2.5\n" + WinningTap(record) +
                              "wait 1.5\ndump after.json\nkey back\nwait 1\ndump back.json\nquit\n",
                          {"--realtime", "--content-server", server.Base()}),
                  0)
            << run.Log();
        ScreenDump after = ScreenDump::Read(run.PathOf("after.json"));
        EXPECT_EQ(after.Shows("RateScene"), c.prompt);
        // The prompt covers the win popup until the back key closes it.
        EXPECT_EQ(after.Shows("GameWinPopup"), !c.prompt);
        // Both kinds of case end alike: the back key takes the prompt away where there is one, and
        // without a prompt the win popup is still there after the key.
        ScreenDump back = ScreenDump::Read(run.PathOf("back.json"));
        EXPECT_TRUE(back.Shows("GameWinPopup"));
        EXPECT_FALSE(back.Shows("RateScene"));
        auto stored = run.Record(kGame).value();
        EXPECT_EQ(stored["WinCount"], c.winsBefore + 1);
        // Leaving the prompt by the back key is no answer, so the flag keeps the value it had
        // before the win.
        EXPECT_EQ(stored["isPopRate"], c.rated);
    }
}

TEST(RateScenario, FiveStarsOpenTheStorePageAndThePromptNeverComesAgainEvenAfterARestart)
{
    GameRun run;
    std::vector<std::string> opener = UseRecordingOpener(run);
    auto record = WinnableRecord(2); // the packaged list names 3
    run.SetPref(kGame, record.dump());
    ASSERT_EQ(run.Run("wait 2.5\n" + WinningTap(record) +
                          "wait 1.5\ndump asked.json\ntap star_5\nwait 0.2\ndump chosen.json\n"
                          "tap _RateButton\nwait 1\ndump after.json\nquit\n",
                      opener),
              0)
        << run.Log();
    ScreenDump asked = ScreenDump::Read(run.PathOf("asked.json"));
    ASSERT_TRUE(asked.Shows("RateScene"));
    // The fallbacks given to value() are the opposite of what is expected, true here and false for
    // the next dump, so a dump without the field fails instead of passing by accident.
    EXPECT_EQ(asked.Find("_RateButton")->value("interactable", true), false) << "no rating without a star";
    EXPECT_EQ(ScreenDump::Read(run.PathOf("chosen.json")).Find("_RateButton")->value("interactable", false), true);
    ScreenDump after = ScreenDump::Read(run.PathOf("after.json"));
    EXPECT_FALSE(after.Shows("RateScene"));
    EXPECT_FALSE(after.Shows("FeedbackScene"));
    EXPECT_TRUE(after.Shows("GameWinPopup"));
    EXPECT_EQ(Opened(run, 1), std::vector<std::string>{kStorePage});
    auto stored = run.Record(kGame).value();
    EXPECT_EQ(stored["isPopRate"], true);
    EXPECT_TRUE(FeedbackLines(run).empty());

    // The next start reads the stored answer: a later listed win count asks nothing.
    auto again = WinnableRecord(9, stored["isPopRate"].get<bool>());
    // This replaces the finished game of the first run with a new winnable one. Of the old record
    // only isPopRate is carried over, and 9 wins before make this win number 10.
    run.SetPref(kGame, again.dump());
    ASSERT_EQ(run.Run("wait 2.5\n" + WinningTap(again) + "wait 1.5\ndump later.json\nquit\n", opener), 0) << run.Log();
    ScreenDump later = ScreenDump::Read(run.PathOf("later.json"));
    EXPECT_TRUE(later.Shows("GameWinPopup"));
    EXPECT_FALSE(later.Shows("RateScene"));
    EXPECT_EQ(run.Record(kGame).value()["WinCount"], 10);
}

TEST(RateScenario, TheCloseButtonLeavesThePromptDueAtTheNextListedWin)
{
    GameRun run;
    auto record = WinnableRecord(2);
    run.SetPref(kGame, record.dump());
    // Five stars are picked but _RateButton is never tapped, which shows that picking alone stores
    // nothing. The full path names the close button of this popup, whatever else on the screen has
    // the same name.
    ASSERT_EQ(run.Run("wait 2.5\n" + WinningTap(record) +
                      "wait 1.5\ntap star_5\ntap RateScene/Canvas/Panel/_CloseButton\nwait 1\ndump after.json\nquit\n"),
              0)
        << run.Log();
    ScreenDump after = ScreenDump::Read(run.PathOf("after.json"));
    EXPECT_FALSE(after.Shows("RateScene"));
    EXPECT_FALSE(after.Shows("FeedbackScene"));
    EXPECT_EQ(run.Record(kGame).value()["isPopRate"], false);
}

TEST(RateScenario, FewerStarsOpenTheFeedbackWhichKeepsAndMailsWhatWasTickedInEveryShape)
{
    struct Case {
        const char* size;
        const char* turn; // script lines before the win
        // The window's size after `turn`, not the one it starts with: the second case starts at
        // 768x1024 and is measured against 1280x720.
        int width, height;
        int star;
        std::vector<std::string> ticks;
        bool submit;
        // Ticked names joined by commas. It is null where the popup is cancelled, and must not be
        // read there. In the last case hard_to_see is tapped twice, which unticks it, so only
        // too_hard is left.
        const char* reasons; // the stored line's reasons
        const char* language;
        const char* threeStars; // the third star's label
    };
    const Case cases[] = {
        {"540x960", "", 540, 960, 4, {"too_many_ads", "crashes"}, true, "too_many_ads,crashes", "en-US", "It's OK"},
        {"768x1024",
         "resize 1280 720\nwait 1.5\n",
         1280,
         720,
         3,
         {"something_else"},
         true,
         "something_else",
         "de-DE",
         "Ganz okay"},
        {"768x1024", "resize 1024 768\nwait 1.5\n", 1024, 768, 1, {"too_hard"}, false, nullptr, "ja-JP", "まあまあ"},
        {"768x1024",
         "",
         768,
         1024,
         2,
         {"hard_to_see", "hard_to_see", "too_hard"},
         true,
         "too_hard",
         "ru-RU",
         "Неплохо"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " " + c.turn + std::to_string(c.star) + " stars");
        GameRun run;
        std::vector<std::string> args = UseRecordingOpener(run);
        args.insert(args.end(), {"--size", c.size, "--language", c.language});
        auto record = WinnableRecord(2);
        run.SetPref(kGame, record.dump());
        std::string script = "wait 2.5\n" + std::string(c.turn) + WinningTap(record) + "wait 1.5\n";
        // The third star first, pressed twice: the stars up to it light, the others stay dark.
        script += "tap star_3\ntap star_3\nwait 0.5\nscreenshot three.png\ndump three.json\n";
        // The star tapped last is the one that counts, even when it is lower than the third one
        // picked before: 2 in the last case is stored as 2.
        script += "tap star_" + std::to_string(c.star) + "\ntap _RateButton\nwait 1\n";
        for (const std::string& tick : c.ticks)
            script += "tap " + tick + "\n";
        script += "wait 0.5\nscreenshot feedback.png\ndump feedback.json\n";
        script += c.submit ? "tap _SubmitButton\n" : "tap _CancelButton\n";
        script += "wait 1\ndump after.json\nquit\n";
        ASSERT_EQ(run.Run(script, args), 0) << run.Log();

        ScreenDump three = ScreenDump::Read(run.PathOf("three.json"));
        for (int s = 1; s <= 5; ++s)
            EXPECT_EQ(three.Sprite("stars/star_" + std::to_string(s)), s <= 3 ? "ui:icon_star" : "ui:icon_score") << s;
        EXPECT_FALSE(three.Shows("_DesLabel"));
        for (int s = 1; s <= 5; ++s)
            EXPECT_EQ(three.Shows("labels/label_" + std::to_string(s)), s == 3) << s;
        EXPECT_EQ(three.Text("labels/label_3"), c.threeStars);
        for (const char* part :
             {"RateScene/Canvas/Panel", "star_1", "star_5", "label_3", "_RateButton", "_CloseButton"})
            EXPECT_TRUE(Inside(three.Rect(part), c.width, c.height)) << part;

        ScreenDump feedback = ScreenDump::Read(run.PathOf("feedback.json"));
        ASSERT_TRUE(feedback.Shows("FeedbackScene"));
        EXPECT_FALSE(feedback.Shows("RateScene"));
        for (const char* part :
             {"FeedbackScene/Canvas/Panel", "too_hard", "something_else", "_SubmitButton", "_CancelButton"})
            EXPECT_TRUE(Inside(feedback.Rect(part), c.width, c.height)) << part;

        ScreenDump after = ScreenDump::Read(run.PathOf("after.json"));
        EXPECT_FALSE(after.Shows("FeedbackScene"));
        EXPECT_TRUE(after.Shows("GameWinPopup"));
        // A rating below five does not set the flag, whether the feedback is sent or cancelled;
        // only five stars end the asking.
        EXPECT_EQ(run.Record(kGame).value()["isPopRate"], false);
        std::vector<std::string> lines = FeedbackLines(run);
        if (!c.submit) {
            EXPECT_TRUE(lines.empty());
            EXPECT_TRUE(Opened(run, 0).empty());
            // The checks below read the stored line and the mail, and a cancelled feedback has
            // neither.
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        // Compared as parsed JSON, so the order of the keys in the file does not matter, but an
        // extra or missing key fails.
        EXPECT_EQ(nlohmann::json::parse(lines[0]),
                  (nlohmann::json{{"Star", c.star}, {"Reason", c.reasons}, {"Platform", "GooglePlay"}}));
        std::vector<std::string> opened = Opened(run, 1);
        ASSERT_EQ(opened.size(), 1u);
        const std::string mail = "mailto:feedback@vellumtide.example.com?subject=";
        // rfind from position 0 can only match at the very start, so this asks whether the address
        // begins with the mail prefix.
        ASSERT_EQ(opened[0].rfind(mail, 0), 0u) << opened[0];
        // The 6 skips the length of "&body=" itself. Decoded, the text has to open with the stars
        // on a line of their own, as in "4 / 5" for the first case.
        std::string body = PercentDecoded(opened[0].substr(opened[0].find("&body=") + 6));
        EXPECT_EQ(body.rfind(std::to_string(c.star) + " / 5\r\n", 0), 0u) << body;
    }
}
