#pragma once
// The monthly event's hooks into the table and its screens. Until the event
// exists no monthly level is ever in play: the guards run their actions at
// once and the screens get nothing added.
#include <functional>

namespace Corvane::ScenesManager {
class BaseScene;
}

class MonthlyActivityHelper {
public:
    static void StartWithGameControl();
    // Credits a won level; runs `action` at once when there is nothing to credit.
    static void LevelCompleted(std::function<void()> action);
    // Runs `action` at once unless a monthly level is under way, in which case
    // the player is first asked whether to leave it.
    static void TryNewLevel(bool monthly_inner, std::function<void()> action);
    // Adds the event's entry button to the new-game menu while an event runs.
    static void StartWithNewGameScene(Corvane::ScenesManager::BaseScene* scene);
    // Opens the event's picture collection.
    static void JoinMonthlyRewardScene();
    // Names the win popup's new-game button "Continue" after a monthly level, "New Game" otherwise.
    static void StartWithGameWinPopup(Corvane::ScenesManager::BaseScene* scene);
};
