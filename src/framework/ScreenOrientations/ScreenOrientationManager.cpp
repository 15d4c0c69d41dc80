/*
 * Decides once, on waking, whether the screen's shape offers landscape, and if so follows how the
 * device is held and tells the listeners when the game must change. Update only schedules the
 * check; Watch makes it at the end of the frame, passes its gates, stores the new state and calls
 * Raise. A shape that offers no landscape is fixed to portrait, and Awake returns without asking
 * for updates.
 */
#include "framework/ScreenOrientations/ScreenOrientationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/routine/Routine.h"

#include <algorithm>

namespace Corvane::ScreenOrientations {
namespace {

// The screen in pixels: the device's, or the engine's window without one.
std::pair<int, int> ScreenPixels(engine::Engine& world)
{
    if (engine::DeviceServices* device = engine::Current().device)
        return {device->ScreenWidth(), device->ScreenHeight()};
    engine::Vec2 size = world.ScreenSize();
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

// The shape stands in when there is no device: 1280 by 720 counts as LandscapeLeft, a square as
// Portrait.
engine::DeviceOrientation ShapeOrientation(engine::Engine& world)
{
    auto [width, height] = ScreenPixels(world);
    return width > height ? engine::DeviceOrientation::LandscapeLeft : engine::DeviceOrientation::Portrait;
}

} // namespace

ScreenOrientationManager* ScreenOrientationManager::Get()
{
    if (ScreenOrientationManager* live = manager.Get())
        return live;
    if (!engine::Engine::Exists())
        return nullptr;
    engine::Engine& world = engine::Engine::Get();
    ScreenOrientationManager* found = nullptr;
    for (auto& root : world.Roots())
        if (!root->IsDestroyed() && (found = root->GetComponentInChildren<ScreenOrientationManager>(true)))
            break;
    if (!found)
        found = world.CreateObject(kObjectName)->AddComponent<ScreenOrientationManager>();
    manager = found;
    return found;
}

bool ScreenOrientationManager::OffersLandscape(int width, int height)
{
    // Sorted so that turning the device does not change the answer: 1080 by 1920 and 1920 by 1080
    // both give about 1.78. A ratio equal to the limit is refused, and so is a size of zero, which
    // could not be divided by.
    int longer = std::max(width, height), shorter = std::min(width, height);
    if (shorter <= 0)
        return false;
    return static_cast<double>(longer) / shorter < kLandscapeRatio;
}

std::optional<CorvaneOrientation> ScreenOrientationManager::GameOrientationOf(engine::DeviceOrientation orientation)
{
    switch (orientation) {
    case engine::DeviceOrientation::Portrait:
    case engine::DeviceOrientation::PortraitUpsideDown:
        return CorvaneOrientation::Portrait;
    case engine::DeviceOrientation::LandscapeLeft:
    case engine::DeviceOrientation::LandscapeRight:
        return CorvaneOrientation::Landscape;
    // No answer for the other positions: Awake then takes portrait, while Watch keeps what it has.
    default:
        return std::nullopt;
    }
}

void ScreenOrientationManager::Awake()
{
    if (!manager.Get())
        manager = this;
    // Waking again must not reset an orientation that Watch has changed since.
    if (decided_)
        return;
    decided_ = true;
    engine::Engine& world = GetEngine();
    engine::DeviceServices* device = engine::Current().device;
    auto [width, height] = ScreenPixels(world);
    support_landscape = OffersLandscape(width, height);
    wide_ = !support_landscape;
    if (!support_landscape) {
        orientation_ = CorvaneOrientation::Portrait;
        if (device)
            device->SetScreenOrientation(engine::DeviceOrientation::Portrait);
        return;
    }
    engine::DeviceOrientation screen = device ? device->ScreenOrientation() : ShapeOrientation(world);
    orientation_ = GameOrientationOf(screen).value_or(CorvaneOrientation::Portrait);
    // The watcher is the frame step: it looks at every frame that runs, but
    // does not keep a still app awake beyond the idle check.
    SetUpdateInterval(kIdleCheckSeconds);
    SetWantsUpdate(true);
}

void ScreenOrientationManager::Update()
{
    // Looked at once the frame's touches, steps and tweens are done, and
    // out of the walk over the updating components: a listener may replace
    // whole screens.
    if (watchPending_)
        return;
    // Holds further frames back until the waiting routine has run, so checks do not pile up.
    watchPending_ = true;
    StartRoutine([](ScreenOrientationManager* self) -> engine::Routine {
        co_await engine::EndOfFrame();
        self->watchPending_ = false;
        self->Watch();
    }(this));
}

// A routine stopped by the disabling can't clear the flag itself, and Update would then return
// early for good.
void ScreenOrientationManager::OnDisable() { watchPending_ = false; }

void ScreenOrientationManager::Watch()
{
    engine::Engine& world = GetEngine();
    // Real time, so the rest after a turn also runs out while the game clock stands still.
    if (world.Time().unscaledTime < restUntil_)
        return;
    // A blocked turn is not queued. The position is read afresh at each check, so the turn follows
    // once the keys are gone and mayTurn_ agrees.
    if (!busys.empty() || (mayTurn_ && !mayTurn_()))
        return;
    engine::DeviceServices* device = engine::Current().device;
    engine::DeviceOrientation held = device ? device->PhysicalOrientation() : ShapeOrientation(world);
    std::optional<CorvaneOrientation> wanted = GameOrientationOf(held);
    if (!wanted)
        return; // face up, face down, unknown: as it was
    // Compares the exact device positions: going from LandscapeLeft to LandscapeRight turns the
    // picture, but both mean Landscape, so by itself it tells no listener.
    if (device && device->ScreenOrientation() != held)
        device->SetScreenOrientation(held);
    auto [width, height] = ScreenPixels(world);
    bool wide = !OffersLandscape(width, height);
    // In landscape, a shape that crosses the ratio limit counts as a change even though the
    // orientation is the same. In portrait it does not, and wide_ keeps its old value until the
    // next change.
    bool reshaped = *wanted == CorvaneOrientation::Landscape && wide != wide_;
    if (*wanted == orientation_ && !reshaped)
        return;
    // State and rest time are stored before Raise, so they already hold while the listeners run.
    orientation_ = *wanted;
    wide_ = wide;
    restUntil_ = world.Time().unscaledTime + kSettleSeconds;
    Raise(orientation_);
}

void ScreenOrientationManager::Raise(CorvaneOrientation orientation)
{
    // A listener may subscribe or leave while it is told.
    auto listeners = listeners_;
    // Since this walks the copy, a listener removed during the round is still called, and one
    // added waits for the next change.
    for (auto& entry : listeners)
        entry.second(orientation);
}

void ScreenOrientationManager::AppendKey(const std::string& key)
{
    // Keys are not counted: adding one twice keeps one entry, and a single RemoveKey lifts it.
    if (std::find(busys.begin(), busys.end(), key) == busys.end())
        busys.push_back(key);
}

void ScreenOrientationManager::RemoveKey(const std::string& key) { std::erase(busys, key); }

void ScreenOrientationManager::AddListener(std::string key, Listener action)
{
    // Raise calls each action without a test, so an empty one is not stored. A key may repeat, and
    // RemoveListener then drops all its entries.
    if (action)
        listeners_.emplace_back(std::move(key), std::move(action));
}

void ScreenOrientationManager::RemoveListener(std::string_view key)
{
    std::erase_if(listeners_, [key](const auto& entry) { return entry.first == key; });
}

void ScreenOrientationManager::OnDestroy()
{
    // A second manager going away must not clear the registered one.
    if (manager.Get() == this)
        manager = nullptr;
}

} // namespace Corvane::ScreenOrientations
