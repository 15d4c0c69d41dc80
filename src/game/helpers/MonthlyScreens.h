#pragma once
// The monthly event screen's own workings, behind MonthlyActivityHelper's
// screen operations: the play button's two set-ups, the reward popup, the
// help popup and the event screen's opening sequence.
#include "engine/routine/Routine.h"

#include <functional>
#include <string>

namespace engine {
class Button;
}
namespace Corvane::ScenesManager {
class BaseScene;
}

class MonthlyScreens {
public:
    static void UpdateButtonWithPlayButton(engine::Button* play_button);
    static void UpdateButtonWithActiveButton(engine::Button* play_button, int current_page, int current_puzzle);
    // Opens the reward popup over the event screen; ends once the player has closed it.
    static engine::Routine ShowRewardScene(std::string root_path);
    static void JoinMonthlyTutorialScene();
    // The event screen's opening, run on the screen itself.
    static engine::Routine OpenEventScreen(Corvane::ScenesManager::BaseScene* screen, std::function<void()> action);
    // "03:04:05:06" for days, hours, minutes and seconds; a negative time is all zeros.
    static std::string Countdown(int64_t ticks_left);
};
