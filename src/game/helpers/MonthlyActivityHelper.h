#pragma once
// The monthly event: a run of picture puzzles from an event's start date to
// its limit date, each piece of a puzzle one solitaire level. This service
// holds the event's definitions and deals, keeps the player's progress in
// GameData, fetches the event's files in the background and opens its
// screens.
//
//   co_await MonthlyActivityHelper::StartInitialized();          // start-up
//   app->StartRoutine(MonthlyActivityHelper::NextDownload());   // for the life of the app
//   MonthlyActivityHelper::JoinMonthlyScene();                  // the menu's entry button
//
// Every date is the app clock's (DateTicks::Now).
#include "engine/routine/Routine.h"
#include "framework/Localization/LocalizationHelper.h"
#include "game/configs/MonthlyActivityConfig.h"
#include "game/helpers/MonthlyDefinitions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::ScenesManager {
class BaseScene;
}
namespace engine {
class Component;
class GameObject;
class Image;
} // namespace engine

class MonthlyActivityHelper {
public:
    class Puzzle;

    static engine::Routine StartInitialized();
    static engine::Routine StartDownload();
    static engine::Routine StartRewardDownload();
    static engine::Routine NextDownload();

    static void StartWithGameControl();
    // Hands a won level to the event screen; runs `action` at once when there is nothing to hand.
    static void LevelCompleted(std::function<void()> action);
    // Runs `action` at once unless a monthly level is under way, in which case
    // the player is first asked whether to leave it.
    static void TryNewLevel(bool monthly_inner, std::function<void()> action);
    // Adds the event's entry button to the new-game menu while an event runs.
    static void StartWithNewGameScene(Corvane::ScenesManager::BaseScene* game_scene);
    // Names the win popup's new-game button "Continue" after a monthly level, "New Game" otherwise.
    static void StartWithGameWinPopup(Corvane::ScenesManager::BaseScene* game_win_scene);
    // Opens the event screen; `action` runs when the player closes it.
    static void JoinMonthlyScene(std::function<void()> action = {});
    // Opens the picture collection.
    static void JoinMonthlyRewardScene();

    // Debug operations.
    static void StartRewardWithProgress(int puzzle_index, int play_levels);
    static engine::Routine DebugMonthlys();

    // What the screens and the tests read.
    static const std::optional<MonthlyActivityConfig>& BuilderMonthlyConfig() { return builder_monthly_config; }
    static const std::vector<MonthlyActivityConfig>& MonthlyConfigs() { return monthly_configs; }
    static const std::vector<int>& PuzzleTotals() { return puzzle_totals; }
    static const MonthlyDefinitions::Styles& PuzzleStyles() { return puzzle_styles; }
    static const std::vector<std::vector<int>>& RandomLevels() { return random_levels; }
    static const Corvane::LocalizationHelper& EventTexts() { return localization_helper; }
    // The current event has started and not ended.
    static bool IsRunning();
    // The event's title in the device language.
    static std::string Title(const std::string& monthly_style);
    static std::string ThumbnailPath(const std::string& identifier, int number);
    static std::string DetailPath(const std::string& identifier, int number);

    // The selected piece and its puzzle, for the event screen.
    static inline int monthly_activity_play_level = -1;
    static inline int monthly_activity_puzzle_index = 0;

    // Reads the definitions from texts (start-up and the tests).
    static void UpdateDefinitions(std::optional<std::string> puzzle_totals_text,
                                  std::optional<std::string> puzzle_styles_text);
    static void UpdateMonthlyConfig(const std::vector<uint8_t>& download_bytes);
    static void UpdateLocalizationHelper(const std::vector<uint8_t>& download_bytes);
    // Picks the current event by the app clock, then loads or deals its levels.
    static void UpdateBuilderMonthlyConfig();
    // Makes sure the progress record belongs to the current event and fits its puzzles.
    static void LogicInitialized();
    // The deal of a level; absent when the level does not exist.
    static std::optional<std::vector<int>> RandomLevel(int puzzle_index, int play_level);
    // Starts the selected level as a monthly game.
    static void StartLevel(int puzzle_index, int play_level);
    // Enters a won level into the progress; true when that collected the puzzle,
    // whose reward record is then appended.
    static bool EnterWonLevel();
    // Forgets everything (tests).
    static void Reset();

    // Loads the picture at `root_path` (downloaded or shipped, waiting while
    // it downloads) into `image`, on a routine of `host`; `loaded` runs once it shows.
    static void BandningWithPath(engine::Component* host, engine::Image* image, const std::string& root_path,
                                 std::function<void()> loaded = {});
    // Shows in `reward_image` the picture of `clone_image` as soon as it has one.
    static void BanddingWithImage(engine::Image* reward_image, engine::Image* clone_image);

private:
    static void UpdateBuilderMonthlyLevels();
    static void NewProgress();
    static void AppendReward(int number, int64_t play_date);
    static engine::Routine WaitMonthlyCompleted();

    static inline std::vector<MonthlyActivityConfig> monthly_configs;
    static inline std::optional<MonthlyActivityConfig> builder_monthly_config;
    static inline std::vector<int> puzzle_totals{4, 6, 8};
    static inline MonthlyDefinitions::Styles puzzle_styles;
    static inline Corvane::LocalizationHelper localization_helper;
    static inline std::vector<std::vector<int>> random_levels;
    static inline bool definitions_ = false;
};
