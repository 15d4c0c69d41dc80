#pragma once
// How the screen stack shows, hides and removes a screen. The plain effect
// hides a covered screen and shows it again when uncovered; EmptyEffect
// leaves it on view. An animated effect derives from this one and calls
// `complete` when it is done (the built-in ones never do: they finish at once).
//
//   MySceneManager::Get().Popup("{0}/monthly_activity_view_scene", std::make_shared<EmptyEffect>());
#include <functional>

namespace engine {
class GameObject;
}

namespace Corvane::ScenesManager {

class NavigationEffect {
public:
    using Completion = std::function<void()>;
    virtual ~NavigationEffect() = default;

    // A screen was just made.
    virtual void Open(engine::GameObject* screen, Completion complete = {});
    // A covered screen is uncovered.
    virtual void Show(engine::GameObject* screen, Completion complete = {});
    // A screen is covered by a new popup.
    virtual void Hide(engine::GameObject* screen, Completion complete = {});
    // A screen is closed: it is destroyed.
    virtual void Closed(engine::GameObject* screen, Completion complete = {});
};

} // namespace Corvane::ScenesManager
