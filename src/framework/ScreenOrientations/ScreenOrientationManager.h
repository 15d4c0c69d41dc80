#pragma once
// Decides whether the game turns with the device and tells its listeners
// when it does. One lives for the whole app, on a root object of its own.
//
// Landscape is offered only on screens that are not too elongated (longer
// side / shorter side below 1.5: tablets, not phones). There a watcher looks
// at the device once per frame, after that frame's touch handling, turns the
// screen to match it and raises the change; it then rests 1 s so that two
// changes are never closer than that. In landscape the screen's shape counts
// too: a change is raised again, with the same orientation, whenever its
// sides cross the 1.5 ratio (a 4:3 window made 16:9, or back), since the
// table has a screen for each. On other screens the game stays portrait and
// nothing is watched.
//
// The watcher skips a frame while a busy key is held (a full-screen ad) or
// while the rotation guard says no. The guard belongs to the layers that know
// about popups and the game state; start-up sets it:
//
//   auto* orientation = ScreenOrientationManager::Get();
//   orientation->SetRotationGuard([] {
//       return MySceneManager::Get()->SceneCount() <= 1 && (state == Ready || state == Gaming);
//   });
//   orientation->RemoveListener("SoliatireApp");   // never twice
//   orientation->AddListener("SoliatireApp", [this](CorvaneOrientation o) { UpdateOrientation(o); });
//
// Listeners are named by a key (functions cannot be compared), so the one
// who subscribed can unsubscribe. On the desktop the window is the device:
// its shape at start decides, resizing it turns the device.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/platform/DeviceServices.h"
#include "framework/ScreenOrientations/CorvaneOrientation.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::ScreenOrientations {

class ScreenOrientationManager : public engine::Component {
    ENGINE_COMPONENT(ScreenOrientationManager)
public:
    using Listener = std::function<void(CorvaneOrientation)>;

    static constexpr const char* kObjectName = "Screen Origion Manager";
    // Screens at least this elongated stay portrait.
    static constexpr float kLandscapeRatio = 1.5f;
    static constexpr double kSettleSeconds = 1;
    // A phone's sensor sends no events: an idle app looks this often.
    static constexpr float kIdleCheckSeconds = 0.2f;

    // The instance: the one remembered, else one in the tree, else a new
    // root object "Screen Origion Manager". Null while no engine exists.
    static ScreenOrientationManager* Get();

    bool support_landscape = false;
    // Keys of the parties that forbid a turn now.
    std::vector<std::string> busys;

    CorvaneOrientation corvaneOrientation() const { return orientation_; }
    bool SupportLandscape() const { return support_landscape; }

    void AppendKey(const std::string& key);
    void RemoveKey(const std::string& key);

    // An empty action is ignored. A key added twice is called twice; remove it first.
    void AddListener(std::string key, Listener action);
    // Removes every listener under the key; an unknown key is ignored.
    void RemoveListener(std::string_view key);
    // Asked every watched frame; false skips the frame. Unset: always may turn.
    void SetRotationGuard(std::function<bool()> mayTurn) { mayTurn_ = std::move(mayTurn); }

    // Whether a screen of this size in pixels offers landscape; a landscape
    // screen that does not is wide.
    static bool OffersLandscape(int width, int height);
    // The game orientation for a device or screen orientation; nothing for
    // face up, face down and unknown.
    static std::optional<CorvaneOrientation> GameOrientationOf(engine::DeviceOrientation orientation);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Watch();
    void Raise(CorvaneOrientation orientation);

    static inline engine::Ref<ScreenOrientationManager> manager;

    CorvaneOrientation orientation_ = CorvaneOrientation::Portrait;
    // The screen's shape when the orientation was last told.
    bool wide_ = false;
    std::vector<std::pair<std::string, Listener>> listeners_;
    std::function<bool()> mayTurn_;
    double restUntil_ = 0;
    bool decided_ = false;
    bool watchPending_ = false;
};

} // namespace Corvane::ScreenOrientations
