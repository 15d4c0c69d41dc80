#pragma once
// The running world: the scene tree's roots, the frame clocks, and the
// per-frame machinery (components, routines, tweens, the main-thread queue,
// pointer input, layout). A driver owns one Engine and, every frame:
//
//   engine.Input().Feed(events...);     // pointer and key events
//   engine.Step(realSeconds);          // clocks, queue, Update, routines, tweens, LateUpdate, layout
//   if (engine.NeedsRedraw()) engine.Render(renderer);
//   engine.EndFrame();                 // end-of-frame routines, deferred destroys
//
// and sleeps until NextWake() when the world is idle. Engine::Get() is the
// live engine (there is one at a time).
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class EventSystem;
class Graphic;
class MainThreadQueue;
class PartialRedraw;
class Renderer;
class RoutineScheduler;
class TemplateLoader;
class TweenManager;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine. Only valid while one exists.
    static Engine& Get();
    static bool Exists();

    // Objects
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroys at the end of the frame (the object stays usable until then).
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys at once; not during a walk of the tree that includes the object.
    void DestroyImmediate(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // The first root (active or not) with this name, or a "/"-path starting at a root.
    GameObject* FindRoot(std::string_view path) const;

    // Frame
    void Step(double realSeconds);
    void EndFrame();
    // Render the tree if anything changed since the last Render (or always when forced).
    // On a renderer that keeps its last frame, only what changed is redrawn.
    bool NeedsRedraw() const { return dirty_; }
    void Render(Renderer& renderer);
    // Something in the tree may have moved, appeared, vanished, been reordered or
    // faded: the next frame compares the tree with the last one drawn.
    void MarkDirty()
    {
        dirty_ = true;
        treeChanged_ = true;
    }
    // The next frame redraws the whole screen.
    void MarkFullRedraw()
    {
        dirty_ = true;
        fullRedraw_ = true;
    }
    // This graphic looks different where it stands (colour, picture, text).
    void MarkGraphicDirty(const Graphic* graphic);
    // Only this part of the world (window pixels, y up) changed its look.
    void MarkDirtyRect(const Rect& world);
    // Whether the next frame has work (a tween, a routine waiting a frame, an
    // updating component, a pending start or destroy, a redraw).
    bool HasFrameWork() const;
    // The real time (unscaledTime) at which a sleeping loop must wake for timed
    // work; while web requests are in flight, soon enough to poll them.
    std::optional<double> NextWake() const;

    // Wall time the driver spent stepping and drawing frames so far (work,
    // not the sleeps between frames); for start-up figures.
    double WorkSeconds() const { return workSeconds_; }
    void AddWorkSeconds(double seconds) { workSeconds_ += seconds; }

    FrameTime& Time() { return time_; }
    const FrameTime& Time() const { return time_; }
    void SetTimeScale(float scale);

    // Screen: window size in pixels. Canvases follow it.
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size);
    // Conversions between screen points (pixels, y down from the top-left,
    // as the window reports them) and world points (pixels, y up).
    Vec2 ScreenToWorld(Vec2 screen) const { return {screen.x, screenSize_.y - screen.y}; }
    Vec2 WorldToScreen(Vec2 world) const { return {world.x, screenSize_.y - world.y}; }

    // App state, passed to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    TweenManager& Tweens() { return *tweens_; }
    RoutineScheduler& Routines() { return *routines_; }
    MainThreadQueue& MainQueue() { return *mainQueue_; }
    EventSystem& Input() { return *input_; }
    TemplateLoader& Templates() { return *templates_; }

    // Held by the walks of the tree that call hooks on the way (destroy hooks,
    // size changes, drawing). Changing the tree's shape meanwhile (a child
    // created, an object re-parented, reordered or destroyed at once) would
    // pull the list being walked from under it: it asserts in debug builds
    // and is logged as an error in others.
    //
    //   Engine::TreeWalk walk(engine);
    //   for (auto& child : children_) child->Hook();
    class TreeWalk {
    public:
        explicit TreeWalk(Engine& engine) : engine_(engine) { ++engine_.treeWalks_; }
        ~TreeWalk() { --engine_.treeWalks_; }
        TreeWalk(const TreeWalk&) = delete;
        TreeWalk& operator=(const TreeWalk&) = delete;

    private:
        Engine& engine_;
    };
    // Called by every change of the tree's shape; `what` names it in the message.
    void CheckTreeChange(const char* what) const;

    // Calls `visit` on every live component of active objects, in tree order.
    void ForEachActiveComponent(const std::function<void(Component&)>& visit);

    std::vector<Ref<GameObject>>& LayoutPending() { return layoutPending_; }
    const std::vector<Ref<GameObject>>& LayoutPending() const { return layoutPending_; }

    // Used by GameObject and Component.
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void OnComponentEnabledChanged(Component& component);
    void OnWantsUpdateChanged(Component& component);
    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);

private:
    void RunPendingStarts();
    void FinishDestroy(GameObject* object);
    void CallDestroyHooks(GameObject& object);
    void CallDestroyHook(Component& component);
    void Enable(Component& component);
    void ListForUpdate(Component& component);
    void Disable(Component& component);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Component>> updating_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<Ref<GameObject>> layoutPending_;
    FrameTime time_;
    double workSeconds_ = 0;
    int treeWalks_ = 0;
    Vec2 screenSize_{540, 960};
    bool dirty_ = true;
    bool fullRedraw_ = true;
    bool treeChanged_ = true;
    std::vector<Rect> dirtyRects_;
    std::vector<const Graphic*> dirtyGraphics_;
    std::unique_ptr<PartialRedraw> partialRedraw_;

    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<MainThreadQueue> mainQueue_;
    std::unique_ptr<EventSystem> input_;
    std::unique_ptr<TemplateLoader> templates_;
};

} // namespace engine
