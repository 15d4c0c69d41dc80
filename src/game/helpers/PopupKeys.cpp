/*
 * Gives the topmost scene keyboard focus: the ring's target is the memory between keys, while the
 * list of buttons is built afresh at each key. OnKey turns the key into a step of 1, -1 or 0,
 * finds the ring's button in that list, then moves the ring or presses the button. A key it has no
 * use for leaves before any ring is made.
 */
#include "game/helpers/PopupKeys.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/boards/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The buttons a tap could press now, in reading order: rows from the top, each left to right.
std::vector<engine::Button*> ButtonsOf(engine::GameObject* popup)
{
    std::vector<engine::Button*> buttons;
    for (engine::Button* button : popup->GetComponentsInChildren<engine::Button>())
        if (button->IsActiveAndEnabled() && button->IsInteractable())
            buttons.push_back(button);
    std::stable_sort(buttons.begin(), buttons.end(), [](engine::Button* a, engine::Button* b) {
        engine::Rect ra = a->gameObject()->WorldRect(), rb = b->gameObject()->WorldRect();
        // Half the lower button's height is the row tolerance: with heights 80 and 60, centres up
        // to 30 apart count as one row, ordered by x. World y grows upwards, so the greater y
        // comes first.
        float rowHeight = std::min(ra.height, rb.height) / 2;
        if (std::fabs(ra.Center().y - rb.Center().y) > rowHeight)
            return ra.Center().y > rb.Center().y;
        return ra.Center().x < rb.Center().x;
    });
    return buttons;
}

} // namespace

bool PopupKeys::OnKey(const engine::KeyPress& press)
{
    Corvane::ScenesManager::BaseScene* top = Corvane::ScenesManager::MySceneManager::Get().GetTopScene();
    if (!top)
        return false;
    engine::GameObject* popup = top->gameObject();
    int step = 0;
    switch (press.key) {
    case engine::Key::Tab:
        step = press.shift ? -1 : 1;
        break;
    case engine::Key::Right:
    case engine::Key::Down:
        step = 1;
        break;
    case engine::Key::Left:
    case engine::Key::Up:
        step = -1;
        break;
    case engine::Key::Enter:
        break;
    default:
        return false;
    }
    std::vector<engine::Button*> buttons = ButtonsOf(popup);
    FocusRing* ring = FocusRing::Make(popup, "PopupFocusRing");
    if (buttons.empty() || !ring)
        return true;
    // A target hidden or disabled since the last key is no longer in the list, so the focus starts
    // over from an end instead of pressing it.
    auto at = std::find_if(buttons.begin(), buttons.end(),
                           [ring](engine::Button* b) { return ring->Shown() && b->gameObject() == ring->Target(); });
    const int count = static_cast<int>(buttons.size());
    // Enter has step 0, so with no focus it shows the ring on the first button and presses
    // nothing.
    if (at == buttons.end()) {
        // The first key shows the focus: on the first button, or the last going back.
        ring->Follow(buttons[step < 0 ? count - 1 : 0]->gameObject());
        return true;
    }
    if (step == 0) {
        (*at)->Press();
        return true;
    }
    int index = static_cast<int>(at - buttons.begin());
    // Wraps both ways; count is added because % keeps the sign: from index 0 of 4, step -1 gives
    // -1, then 3.
    ring->Follow(buttons[((index + step) % count + count) % count]->gameObject());
    return true;
}
