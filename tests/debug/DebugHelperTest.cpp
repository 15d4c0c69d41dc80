// The console built from its real template on a headless engine: what the
// log view shows under its filters, the detail view and its copy, the
// frame-rate readout and a log flood.
#include "debug/DebugHelper.h"
#include "debug/DebugConsole.h"
#include "debug/DebugInputField.h"
#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RegisterEngineComponents.h"
#include "engine/core/Services.h"
#include "engine/platform/Clipboard.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/helpers/AnalyticsHelper.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Members are built in the order declared and torn down in reverse, so the engine goes first while
// the services, their scope and the asset provider still exist. The console pointer is set last,
// in the constructor's body, and the fixture does not own it.
class DebugHelperTest : public ::testing::Test {
protected:
    DebugHelperTest()
    {
        RegisterEngineComponents();
        DebugConsole::Install(engine, false);
        services.assets = &assets;
        // Assets::Get() is shared by the whole process, so pictures cached by an earlier test
        // would otherwise turn up here.
        Assets::Get().Clear();
        engine.Templates().ClearCache();
        // Stays off for the length of one test; the destructor turns it on again for whatever runs
        // next in the same process.
        SetLogToStderr(false);
        console = DebugHelper::Initialized();
        // What building the console said (its pictures are not in the source content).
        Frames(1);
        console->ClearLogs();
        // The warm-up frame has already been counted, so both counters go back to zero. The
        // readout test relies on this: its 16th step of 1/32 s must land exactly on 0.5 s.
        console->frameCount = 0;
        console->frameTime = 0;
    }
    ~DebugHelperTest() override { SetLogToStderr(true); }

    void Frames(int count, double step = 1.0 / 60)
    {
        for (int i = 0; i < count; ++i) {
            engine.Step(step);
            engine.EndFrame();
        }
    }
    // The assertions return from Tap alone, not from the test that called it, so a wrong path is
    // reported and the test runs on. The frame at the end lets the press take effect before
    // anything is read back.
    void Tap(const std::string& path)
    {
        GameObject* target = console->gameObject()->Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(target->GetComponent<Button>()->Press()) << path;
        Frames(1);
    }
    std::string TextOf(const std::string& path)
    {
        // A missing object gives a marker text instead of a null dereference, so a wrong path
        // shows up as a failed comparison.
        GameObject* target = console->gameObject()->Find(path);
        return target ? target->GetComponentInChildren<Text>(true)->GetText() : "<absent>";
    }
    // The texts of the shown rows, top first.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        for (auto& row : console->gameObject()->Find("DebugView/list")->Children())
            if (row->ActiveSelf())
                out.push_back(row->GetComponentInChildren<Text>(true)->GetText());
        return out;
    }
    // The row must hold ">:". The search stops at the first one, so "<12:34:56>:<color=red>a>:b"
    // becomes "<color=red>a>:b" and a later ">:" in the message survives.
    static std::string Without(std::string row)
    {
        // Drops "<hh:mm:ss>:" so rows compare whatever the clock says.
        return row.substr(row.find(">:") + 2);
    }

    DirectoryAssetProvider assets{{SOLITAIRE_SOURCE_DIR "/content"}};
    Services services;
    ServicesScope scope{services};
    Engine engine;
    DebugHelper* console = nullptr;
};

TEST_F(DebugHelperTest, TheLogViewShowsTheChosenLevelAndTextColouredByKind)
{
    ASSERT_NE(console, nullptr);
    Tap("DebugButton");
    // One message of each of four kinds. The plain one is left out at the starting level, so three
    // rows are expected.
    LogError("[Assetbundle] missing dk.png");
    LogWarning("[Analytics][LogEvent] play_solitaire,3");
    Log("[Analytics] ready");
    LogLine(LogKind::Exception, "thrown");
    Frames(1);
    std::vector<std::string> rows;
    for (auto& row : Rows())
        rows.push_back(Without(row));
    EXPECT_EQ(rows, (std::vector<std::string>{"<color=red>[Assetbundle] missing dk.png</color>",
                                              "<color=yellow>[Analytics][LogEvent] play_solitaire,3</color>",
                                              "<color=red>thrown</color>"}))
        << "level 1 at first: errors, warnings, exceptions";
    // The untouched row still begins with the bracket of its time, the part that Without() cuts
    // off.
    EXPECT_EQ(Rows().front().front(), '<');

    // Each press moves the level on and wraps around: 1 to 2, which leaves the error and the
    // exception, then 2 to 0, which shows all four.
    Tap("DebugView/layouts/LogTypeButton");
    EXPECT_EQ(console->logType, 2);
    EXPECT_EQ(Rows().size(), 2u);
    Tap("DebugView/layouts/LogTypeButton");
    EXPECT_EQ(console->logType, 0);
    EXPECT_EQ(Rows().size(), 4u);

    // The level is 0 by now, so the drop from four rows to one comes from the text filter alone.
    Tap("DebugView/layouts/DefaultLogTypeButton");
    EXPECT_EQ(console->logFilter, "[Analytics][LogEvent]");
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_NE(Rows()[0].find("play_solitaire"), std::string::npos);

    auto* field = console->gameObject()->Find("DebugView/layouts/LogFilterButton")->GetComponent<DebugInputField>();
    // The submitted text takes the place of the preset filter. Were both applied, "[Analytics]
    // ready" would stay hidden, as it lacks "[LogEvent]".
    field->SetText("ready");
    field->Submit();
    Frames(1);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Without(Rows()[0]), "<color=white>[Analytics] ready</color>");

    Tap("DebugView/layouts/ClearButton");
    EXPECT_TRUE(Rows().empty());
}

TEST_F(DebugHelperTest, ARowOpensItsDetailWhoseCopyPutsTheTextOnTheClipboard)
{
    Tap("DebugButton");
    LogWarning("first");
    // The group tag is split off when the message is stored, so neither the detail view nor the
    // copy shows it. The copy also leaves out the colour tags that the detail view adds.
    LogError("<group=dl>the message to copy");
    Frames(1);
    // Emptied first, so that the text found later can only have come from the copy button.
    Clipboard::SetText("");
    // Rows count from zero, oldest message on top, so row_1 is the error and not the warning.
    Tap("DebugView/list/row_1");
    GameObject* detail = console->gameObject()->Find("LogDetailView");
    ASSERT_TRUE(detail->ActiveSelf());
    EXPECT_EQ(TextOf("LogDetailView/text"), "<color=red>the message to copy</color>");
    Tap("LogDetailView/CopyButton");
    EXPECT_EQ(Clipboard::Text(), "the message to copy");
    Tap("LogDetailView/BackButton");
    EXPECT_FALSE(detail->ActiveSelf());
}

TEST_F(DebugHelperTest, TheReadoutShowsFramesPerSecondOfRealTimeEveryHalfSecond)
{
    // Steps a float holds exactly, so the half second is reached on a known frame.
    Frames(15, 1.0 / 32);
    EXPECT_EQ(TextOf("render_rate_label"), "FPS: 0") << "not yet half a second";
    Frames(1, 1.0 / 32);
    EXPECT_EQ(TextOf("render_rate_label"), "FPS: 32");
    // Counting starts afresh after each readout: eight frames of 1/16 s fill the next half second,
    // and 8 / 0.5 = 16.
    Frames(8, 1.0 / 16);
    EXPECT_EQ(TextOf("render_rate_label"), "FPS: 16");
    // Frames of mixed length: 4/16 + 7/32 = 0.46875 s, and one more 1/32 reaches 0.5 s. The 12
    // frames give 12 / 0.5 = 24, an average over the window and not the rate of the last frame.
    Frames(4, 1.0 / 16);
    Frames(7, 1.0 / 32);
    EXPECT_EQ(TextOf("render_rate_label"), "FPS: 16") << "0.46875 s: the last readout stays";
    Frames(1, 1.0 / 32);
    EXPECT_EQ(TextOf("render_rate_label"), "FPS: 24") << "12 frames in half a second";
}

TEST_F(DebugHelperTest, MessagesFromBeforeTheConsoleOpenedAreKept)
{
    // From here until Initialized() returns the new console the fixture's pointer must not be
    // used, and Tap, TextOf and Rows all go through it.
    engine.Destroy(console->gameObject());
    Frames(1);
    LogError("said before the console was made");
    console = DebugHelper::Initialized();
    Frames(1);
    Tap("DebugButton");
    std::vector<std::string> rows = Rows();
    // Calling back() on an empty vector is undefined, so the test has to stop here if no row is
    // shown.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Without(rows.back()), "<color=red>said before the console was made</color>");
}

TEST_F(DebugHelperTest, AFloodKeepsOnlyTheNewestMessagesAndTheListStaysFull)
{
    Tap("DebugButton");
    // All of it is logged within one frame, so the list has to catch up with the whole flood in a
    // single step.
    for (int i = 0; i < 10'000; ++i)
        LogWarning("flood ", i);
    Frames(1);
    ASSERT_EQ(console->logs.Records().size(), DebugHelper::kMaxLogs);
    // Messages 9000 to 9999 are left, which makes the cap 1000.
    EXPECT_EQ(console->logs.Records().front().condition, "flood 9000");
    std::vector<std::string> rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Without(rows.back()), "<color=yellow>flood 9999</color>");
}

TEST_F(DebugHelperTest, NumberFieldsSetTheTimeScaleAndTheInterstitialPauseAndRefuseTheRest)
{
    struct Case {
        std::string typed;
        float scale;       // the time scale after it
        std::string shown; // what the field shows after it
    };
    // The order matters, as every case starts from the scale the one before it left. The refused
    // entries expect 0.5 because "0.5" was taken first. A refused entry also empties the field,
    // while an accepted one stays visible; zero is accepted.
    const Case cases[] = {
        {"0.5", 0.5f, "0.5"}, {"abc", 0.5f, ""}, {"-2", 0.5f, ""}, {"1e9", 0.5f, ""},
        {"100000", 0.5f, ""}, {"", 0.5f, ""},    {"3", 3.0f, "3"}, {"0", 0.0f, "0"},
    };
    auto* timer =
        console->gameObject()->Find("SettingView/Game/group_layouts/GameTimer")->GetComponent<DebugInputField>();
    for (const Case& c : cases) {
        timer->SetText(c.typed);
        timer->Submit();
        EXPECT_EQ(engine.Time().timeScale, c.scale) << '"' << c.typed << '"';
        EXPECT_EQ(timer->text(), c.shown) << '"' << c.typed << '"';
    }

    // These values are static and outlive the test, so they are cleared before it and again after
    // it.
    AnalyticsHelper::session_values.clear();
    auto* pause = console->gameObject()
                      ->Find("SettingView/Ads/group_layouts/InterstitialSeconds")
                      ->GetComponent<DebugInputField>();
    pause->SetText("12.5");
    pause->Submit();
    // 12.5 has an exact binary form, so comparing floats for equality holds.
    EXPECT_EQ(AnalyticsHelper::GetFloatValue("interstitialAdIntervals"), 12.5f);
    pause->SetText("soon");
    pause->Submit();
    EXPECT_EQ(AnalyticsHelper::GetFloatValue("interstitialAdIntervals"), 12.5f);
    EXPECT_EQ(pause->text(), "");
    AnalyticsHelper::session_values.clear();
}

TEST_F(DebugHelperTest, AFocusedFieldTakesTheTypedKeysBeforeTheTableAndLetsThemGoWhenSubmitted)
{
    std::vector<Key> heardByTable; // a listener added before, as the table's is
    engine.Input().AddKeyListener([&](const KeyPress& press) {
        heardByTable.push_back(press.key);
        return true;
    });
    // Sends a key straight to the input, with no frame in between. Only a Letter press carries a
    // letter; typed characters arrive as Key::Text with their text.
    auto press = [&](Key key, std::string text = {}) {
        KeyPress p;
        p.key = key;
        p.letter = key == Key::Letter ? 'h' : 0;
        p.text = std::move(text);
        engine.Input().KeyDown(p);
    };
    auto* timer =
        console->gameObject()->Find("SettingView/Game/group_layouts/GameTimer")->GetComponent<DebugInputField>();
    timer->SetText("");
    // The view and its group are opened first, in the order a player would do it, before the field
    // gets the focus.
    Tap("SettingButton");
    Tap("SettingView/Game/group_button");
    Tap("SettingView/Game/group_layouts/GameTimer");
    ASSERT_TRUE(timer->IsFocused());
    // Letter and Space presses add nothing to the field; only Key::Text does. The "é" takes two
    // bytes in UTF-8, and one Backspace has to remove both to get back to "2".
    press(Key::Letter);
    press(Key::Text, "2");
    press(Key::Text, "é");
    press(Key::Backspace);
    press(Key::Space);
    EXPECT_EQ(timer->text(), "2");
    EXPECT_TRUE(heardByTable.empty()) << "typing also played the table";
    press(Key::Enter);
    EXPECT_FALSE(timer->IsFocused());
    EXPECT_EQ(engine.Time().timeScale, 2.0f);
    press(Key::Letter);
    // The list holds just this last letter, so the Enter that submitted the field was kept from
    // the table as well.
    EXPECT_EQ(heardByTable, std::vector<Key>{Key::Letter}) << "the table hears keys again once the field is done";
    engine.Time().timeScale = 1.0f;
}

} // namespace
