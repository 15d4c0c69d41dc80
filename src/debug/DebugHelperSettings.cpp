/*
 * Wires the debug console's settings panel to the running game. BindSettings looks up buttons and
 * fields by their path under "SettingView" and gives each a lambda; a later click or finished text
 * entry runs it and acts on the table, the saved game data, theme files, the server clock, the
 * monthly event, the ads or the language. Typed numbers pass through DebugNumbers first, and a
 * refused one empties its field. The robot player's flag and label are shared between its toggle
 * button and the routine that deals the games.
 */
#include "debug/DebugHelper.h"

#include "debug/DebugInputField.h"
#include "debug/DebugNumbers.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "framework/Files/FileHelper.h"
#include "framework/Helpers/MySystemHelper.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/Localization/LocalizationText.h"
#include "framework/ScreenOrientations/ScreenOrientationManager.h"
#include "game/SoliatireApp.h"
#include "game/ads/MyAdHelper.h"
#include "game/datas/GameData.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/helpers/MonthlyActivityHelper.h"
#include "game/helpers/ThemeHelper.h"
#include "game/scenes/GameControl.h"

#include <chrono>
#include <cmath>
#include <cstdio>

using Corvane::Helpers::MySystemHelper;

namespace {

// Beyond these a typed number is a slip of the finger, not a test.
constexpr double kMaxTimeScale = 100;
constexpr long long kMaxWinCount = 1'000'000;
constexpr long long kMaxDays = 3650;
constexpr long long kMaxPiece = 100;
constexpr long long kMaxLevels = 1000;
constexpr double kMaxInterstitialSeconds = 86400;

// Joins the name to the persistent data folder and deletes that file. A std::exception ends in a
// warning here, so a click that deletes two files goes on to the second when the first fails.
void DeletePersistent(const std::string& name)
{
    const std::string folder = engine::Current().persistentDataPath.string();
    std::string path = Corvane::Files::FileHelper::Join(folder, name);
    try {
        Corvane::Files::FileHelper::DeleteFile(path);
        engine::Log("[Debug] deleted ", name);
    } catch (const std::exception& error) {
        engine::LogWarning("[Debug] cannot delete ", name, ": ", error.what());
    }
}

// Looks at the root objects themselves, not at their children, and returns the first match. Null
// means that no root carries the app, which RestartTable has to test.
SoliatireApp* App()
{
    for (auto& root : engine::Engine::Get().Roots())
        if (auto* app = root->GetComponent<SoliatireApp>())
            return app;
    return nullptr;
}

// Saves the table and opens the table screen again, as a turn of the device does.
void RestartTable()
{
    SoliatireApp* app = App();
    auto* orientation = Corvane::ScreenOrientations::ScreenOrientationManager::Get();
    if (!app || !orientation) {
        engine::LogWarning("[Debug] no table screen to restart");
        return;
    }
    app->UpdateOrientation(orientation->corvaneOrientation());
}

// Splits the ticks into whole days and a second of the day, and lets chrono turn the days into a
// date. 621355968000000000 ticks are 62135596800 seconds or 719162 days, which leaves day 0 and
// prints 1970-01-01 00:00:00; 90061 seconds more print 1970-01-02 01:01:01.
std::string ClockText(int64_t ticks)
{
    // Ticks are 100 ns since 0001-01-01; days since the civil epoch follow.
    constexpr int64_t kTicksPerSecond = 10'000'000;
    constexpr int64_t kEpochDays = 719162; // 0001-01-01 to 1970-01-01
    int64_t seconds = ticks / kTicksPerSecond;
    int64_t days = seconds / 86400 - kEpochDays;
    int64_t second = seconds % 86400;
    std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    char out[40];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(second / 3600), static_cast<long long>(second / 60 % 60),
                  static_cast<long long>(second % 60));
    return out;
}

} // namespace

// Sets the handler a field runs when its editing ends. apply returns false to refuse the text, and
// the field is then emptied. A second call for the same path replaces the first handler; a missing
// object or component costs a warning and binds nothing.
void DebugHelper::BindField(const char* path, std::function<bool(const std::string&)> apply)
{
    engine::GameObject* target = Child(path);
    auto* field = target ? target->GetComponent<DebugInputField>() : nullptr;
    if (!field) {
        engine::LogWarning("[Debug] no field ", path);
        return;
    }
    // The path is copied into a string because callers pass c_str() of a temporary that is gone
    // when the handler runs. The bare field pointer holds, as the handler is stored in that very
    // field.
    field->onEndEdit = [field, apply = std::move(apply), name = std::string(path)](const std::string& text) {
        if (!apply(text)) {
            engine::LogWarning("[Debug] ", name, " refused \"", text, "\"");
            field->SetText("");
        }
    };
}

void DebugHelper::BindGroups()
{
    engine::GameObject* view = Child("SettingView");
    for (auto& group : view->Children()) {
        engine::GameObject* layouts = group->Find("group_layouts");
        if (auto* button = group->Find("group_button"))
            if (auto* click = button->GetComponent<engine::Button>())
                click->AddListener([view, layouts] {
                    // Read before the loop, which closes this group too. A click on an open group
                    // finds show false and leaves all closed; a click on a closed one opens it
                    // after the loop.
                    bool show = !layouts->ActiveSelf();
                    // The groups share the panel below their buttons: one at a time.
                    for (auto& other : view->Children())
                        if (engine::GameObject* o = other->Find("group_layouts"))
                            o->SetActive(false);
                    layouts->SetActive(show);
                });
    }
}

void DebugHelper::BindSettings()
{
    OnClick("SettingButton", [this] {
        engine::GameObject* view = Child("SettingView");
        view->SetActive(!view->ActiveSelf());
    });
    if (!Child("SettingView"))
        return;
    BindGroups();
    const char* game = "SettingView/Game/group_layouts/";
    auto at = [](const char* group, const char* name) { return std::string(group) + name; };
    OnClick(at(game, "LevelCompleted").c_str(), [] {
        if (GameControl* table = GameControl::Get())
            table->DebugLevelCompleted();
    });
    OnClick(at(game, "StartMagic").c_str(), [] {
        if (GameControl* table = GameControl::Get())
            table->DebugStartMagic();
    });
    BindField(at(game, "GameTimer").c_str(), [](const std::string& text) {
        auto scale = DebugNumbers::ReadNumber(text, 0, kMaxTimeScale);
        if (scale)
            engine::Engine::Get().SetTimeScale(static_cast<float>(*scale));
        return scale.has_value();
    });
    BindField(at(game, "WinCount").c_str(), [](const std::string& text) {
        auto count = DebugNumbers::ReadWhole(text, 0, kMaxWinCount);
        if (count) {
            GameData::Get().WinCount = static_cast<int>(*count);
            GameData::Get().Save();
        }
        return count.has_value();
    });
    OnClick(at(game, "RobotPlayer").c_str(), [this] { SetRobotPlayer(!robotPlayer); });
    OnClick(at(game, "ApplicationRestart").c_str(), [] { RestartTable(); });
    OnClick(at(game, "CleanGameDebug").c_str(), [] {
        GameData::ResetGameData();
        GameData::Get().Save();
        // The fresh record's deal state has the new table deal its own game.
        RestartTable();
    });

    const char* theme = "SettingView/Theme/group_layouts/";
    OnClick(at(theme, "PokerCamera").c_str(), [] { DeletePersistent(ThemeHelper::GetPokerBackgroundCameraPath()); });
    OnClick(at(theme, "BackgroundCamera").c_str(), [] {
        // The picture and the thumbnail named after it are separate files; both are deleted, or
        // the thumbnail would outlive its picture.
        DeletePersistent(ThemeHelper::GetPlayBackgroundCameraPath());
        DeletePersistent(ThemeHelper::GetThumbnail(ThemeHelper::GetPlayBackgroundCameraPath()));
    });
    OnClick(at(theme, "UnloadUnusedAssets").c_str(),
            [] { engine::Log("[Debug] released ", engine::Assets::Get().ReleaseUnused(), " unused assets"); });
    OnClick(at(theme, "DestroyBackground").c_str(), [] { ThemeHelper::DestroyBackground(); });

    const char* clock = "SettingView/Clock/group_layouts/";
    OnClick(at(clock, "SystemTime").c_str(), [] { MySystemHelper::RestServerTime(); });
    OnClick(at(clock, "SystemTimeButton").c_str(), [] { MySystemHelper::RestServerTime(); });
    struct Unit {
        const char* name;
        double seconds;
    };
    for (Unit unit : {Unit{"Days", 86400}, Unit{"Hours", 3600}, Unit{"Minutes", 60}}) {
        BindField(at(clock, unit.name).c_str(), [unit](const std::string& text) {
            // The cap of 3650 days is expressed in the field's unit: 3650 * 86400 / 3600 gives
            // 87600 for hours. A typed 2 in Hours then hands 7200 seconds to AdjustServerTime; a
            // negative count is refused.
            auto count = DebugNumbers::ReadWhole(text, 0, static_cast<long long>(kMaxDays * 86400 / unit.seconds));
            if (count)
                MySystemHelper::AdjustServerTime(static_cast<float>(*count * unit.seconds));
            return count.has_value();
        });
    }

    const char* monthly = "SettingView/Monthly/group_layouts/";
    // These two fields have no end-of-edit handler; their texts are read together when the button
    // is clicked. The lambda keeps monthly as a bare pointer, which holds because it points to a
    // string literal.
    OnClick(at(monthly, "MonthlyButton").c_str(), [this, monthly, at] {
        auto* piece = Child(at(monthly, "MonthlyButton/piece").c_str())->GetComponent<DebugInputField>();
        auto* levels = Child(at(monthly, "MonthlyButton/levels").c_str())->GetComponent<DebugInputField>();
        auto p = DebugNumbers::ReadWhole(piece->text(), 0, kMaxPiece);
        auto l = DebugNumbers::ReadWhole(levels->text(), 0, kMaxLevels);
        // The event configuration is asked for after both numbers pass, because || stops at the
        // first failure. With good numbers but no event the texts stay for another try; a bad
        // number empties its own field alone.
        if (!p || !l || !MonthlyActivityHelper::BuilderMonthlyConfig()) {
            engine::LogWarning("[Debug] the monthly progress needs a running event, a piece and a level count");
            if (!p)
                piece->SetText("");
            if (!l)
                levels->SetText("");
            return;
        }
        MonthlyActivityHelper::StartRewardWithProgress(static_cast<int>(*p), static_cast<int>(*l));
        GameData::Get().Save();
    });
    OnClick(at(monthly, "DebugMonthlyButton").c_str(),
            [this] { StartRoutine(MonthlyActivityHelper::DebugMonthlys()); });

    const char* ads = "SettingView/Ads/group_layouts/";
    OnClick(at(ads, "InterstitialAdAheadButton").c_str(), [] { MyAdHelper::DebugInterstitialAd(); });
    BindField(at(ads, "InterstitialSeconds").c_str(), [](const std::string& text) {
        auto seconds = DebugNumbers::ReadNumber(text, 0, kMaxInterstitialSeconds);
        if (seconds) {
            char value[32];
            // "%g" keeps six significant digits and drops trailing zeros, so 90 is stored as "90"
            // and 2.5 as "2.5".
            std::snprintf(value, sizeof value, "%g", *seconds);
            AnalyticsHelper::session_values["interstitialAdIntervals"] = value;
        }
        return seconds.has_value();
    });

    // A child's object name serves as its language name: a click passes it to SwitchLanguage,
    // where an unknown name ends in a warning.
    if (engine::GameObject* languages = Child("SettingView/Language/group_layouts/SystemLanguages"))
        for (auto& entry : languages->Children())
            if (auto* button = entry->GetComponent<engine::Button>())
                button->AddListener([name = entry->Name()] { SwitchLanguage(name); });
}

// Rewrites the label at most once per second of unscaledTime, however often it is called. A
// negative systemTimeShown_ lets the next call through at once; after a label drawn at 12.3, calls
// before 13.3 return early.
void DebugHelper::UpdateSystemTime()
{
    double now = GetEngine().Time().unscaledTime;
    if (systemTimeShown_ >= 0 && now - systemTimeShown_ < 1)
        return;
    systemTimeShown_ = now;
    SetLabel("SettingView/Clock/group_layouts/SystemTime/Text", ClockText(MySystemHelper::Now()));
}

void DebugHelper::SetRobotPlayer(bool on)
{
    // Set before the routine starts, because a routine that finds no table sets it back to false.
    robotPlayer = on;
    SetLabel("SettingView/Game/group_layouts/RobotPlayer/Text", on ? "Robot: on" : "Robot: off");
    // An earlier robot is stopped first, so switching on twice does not leave two routines dealing
    // games.
    robot_.Stop();
    if (on)
        robot_ = StartRoutine(RobotPlayer());
}

// Deals a new winnable game every kRobotSeconds of real time while there is a table. The table is
// looked up again after each wait, since it may have closed meanwhile. Once it is gone the loop
// ends, and the routine resets the flag and the label itself, so the button does not go on showing
// "on".
engine::Routine DebugHelper::RobotPlayer()
{
    while (GameControl::Get()) {
        co_await engine::WaitForSecondsRealtime(kRobotSeconds);
        if (GameControl* table = GameControl::Get()) {
            engine::Log("[Debug] the robot player deals a winnable game");
            table->NewGame(false, GameType::Winning_Game);
        }
    }
    robotPlayer = false;
    SetLabel("SettingView/Game/group_layouts/RobotPlayer/Text", "Robot: off");
}

// An unknown name returns before anything changes. Otherwise the override is set first, since the
// texts and the table refreshed after it are to pick up the new language.
void DebugHelper::SwitchLanguage(const std::string& languageName)
{
    auto language = Corvane::SystemLanguageFromName(languageName);
    if (!language) {
        engine::LogWarning("[Debug] no language ", languageName);
        return;
    }
    Corvane::Helpers::PlatformHelper::SetLanguageOverride(*language);
    for (auto& root : engine::Engine::Get().Roots())
        for (auto* text : root->GetComponentsInChildren<Corvane::LocalizationText>(true))
            text->RefreshText();
    // The table fills its bar and mode line in code; it fills them again.
    if (GameControl* table = GameControl::Get())
        table->UpdateUI();
    engine::Log("[Debug] language ", languageName);
}
