/*
 * Owns the object tree, runs component hooks and drives the frame. Step advances time and runs
 * queued work, starts, updates, routines, tweens, late updates and layout; EndFrame then carries
 * out queued destroys, and Render draws and clears the change marks. HasFrameWork and NextWake
 * tell the loop whether a frame is needed now or when to wake. Flags on each component record
 * which hooks have run, and the work lists are filtered by those flags when read, so disabling a
 * component need not search them.
 */
#include "engine/core/Engine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RegisterEngineComponents.h"
#include "engine/core/Services.h"
#include "engine/input/EventSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/render/PartialRedraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
Engine* gLive = nullptr;
// How often a sleeping loop wakes to move web transfers on.
constexpr double kHttpPollInterval = 1.0 / 60;
} // namespace

Engine::Engine()
{
    assert(!gLive && "one engine at a time");
    gLive = this;
    RegisterEngineComponents();
    tweens_ = std::make_unique<TweenManager>(*this);
    routines_ = std::make_unique<RoutineScheduler>(*this);
    mainQueue_ = std::make_unique<MainThreadQueue>();
    input_ = std::make_unique<EventSystem>(*this);
    templates_ = std::make_unique<TemplateLoader>(*this);
}

Engine::~Engine()
{
    // Tear the tree down while the subsystems still exist, so destroy hooks can use them.
    while (!roots_.empty()) {
        // The root leaves the list before its hooks run, and the loop tests the list again each
        // round, so roots created by a hook are torn down too.
        std::unique_ptr<GameObject> root = std::move(roots_.back());
        roots_.pop_back();
        CallDestroyHooks(*root);
        root.reset();
    }
    tweens_.reset();
    routines_.reset();
    // Cleared after tweens and routines are gone, so anything their destruction runs can still
    // reach the engine through Get.
    gLive = nullptr;
}

Engine& Engine::Get()
{
    assert(gLive);
    return *gLive;
}

bool Engine::Exists() { return gLive != nullptr; }

// ---- Objects ------------------------------------------------------------------

void Engine::CheckTreeChange(const char* what) const
{
    if (treeWalks_ == 0)
        return;
    // Logged before the assert, so builds with asserts compiled out still report it.
    LogError("scene tree changed during a walk of it: ", what);
    assert(!"scene tree changed during a walk of it");
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent)
{
    // Only a new child is checked, since a new root leaves existing child lists untouched.
    if (parent)
        CheckTreeChange("an object created under a walked parent");
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    MarkDirty();
    return raw;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject* object)
{
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    if (it == roots_.end())
        return nullptr;
    // Ownership moves out before the erase, which would otherwise delete the object.
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* Engine::FindRoot(std::string_view path) const
{
    // For "Menu/Panel/Title" this looks for a root "Menu" and asks it for "Panel/Title". The first
    // live root of that name decides, even when the rest is not found under it.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots_)
        if (root->Name() == first && !root->IsDestroyed())
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

// Only queues: the object stays alive and keeps its hooks until EndFrame, so it can be queued
// twice.
void Engine::Destroy(GameObject* object)
{
    if (!object || object->destroyed_)
        return;
    pendingDestroy_.push_back(object);
}

void Engine::Destroy(Component* component)
{
    if (!component || component->destroyed_)
        return;
    pendingComponentDestroy_.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object)
{
    if (!object || object->destroyed_)
        return;
    CheckTreeChange("an object destroyed at once");
    FinishDestroy(object);
}

// The order matters: OnDisable runs while the component still counts as live, then its routines
// and tweens stop, and OnDestroy comes last. A component that never woke gets no OnDestroy, and a
// repeated call does nothing.
void Engine::CallDestroyHook(Component& component)
{
    if (component.destroyed_)
        return;
    if (component.enabledCalled_)
        Disable(component);
    component.destroyed_ = true;
    routines_->StopOwner(&component);
    tweens_->KillTarget(&component);
    if (component.awoken_)
        component.OnDestroy();
}

void Engine::CallDestroyHooks(GameObject& object)
{
    TreeWalk walk(*this);
    object.destroyed_ = true;
    // Children are torn down before the object's own components, so a parent's OnDestroy runs
    // after those of its descendants.
    for (auto& child : object.children_)
        CallDestroyHooks(*child);
    // An index loop stays valid if a hook adds a component to this object.
    for (size_t i = 0; i < object.components_.size(); ++i)
        CallDestroyHook(*object.components_[i]);
    tweens_->KillTarget(&object);
    input_->Forget(&object);
}

void Engine::FinishDestroy(GameObject* object)
{
    CallDestroyHooks(*object);
    if (GameObject* parent = object->parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == object; });
        if (it != siblings.end()) {
            // Held in a local so that the erase is complete before the object is deleted at the
            // end of this block.
            auto owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        // The returned pointer is dropped, which deletes the root here.
        ReleaseRoot(object);
    }
    MarkDirty();
}

// ---- Lifecycle --------------------------------------------------------------

void Engine::OnComponentAttached(Component& component)
{
    // On an inactive object nothing runs yet; OnActiveChanged delivers Awake once the object
    // becomes active.
    if (!component.gameObject()->ActiveInHierarchy())
        return;
    component.awoken_ = true;
    component.Awake();
    // Read after Awake, which may have disabled or destroyed the component.
    if (!component.destroyed_ && component.enabled_)
        Enable(component);
}

void Engine::Enable(Component& component)
{
    // Set before the hook, so a component that disables itself inside OnEnable still gets its
    // OnDisable.
    component.enabledCalled_ = true;
    component.OnEnable();
    // Switching a component off and on before its first start can queue it twice; RunPendingStarts
    // ignores the extra entry.
    if (!component.started_)
        pendingStart_.push_back(&component);
    if (component.wantsUpdate_)
        ListForUpdate(component);
}

void Engine::ListForUpdate(Component& component)
{
    // Listed once however often it is toggled; Step drops it when it no longer wants frames.
    if (component.inUpdateList_)
        return;
    component.inUpdateList_ = true;
    updating_.push_back(&component);
}

void Engine::Disable(Component& component)
{
    component.enabledCalled_ = false;
    // Routines end with the disable, whereas tweens are left alone until the component is
    // destroyed.
    routines_->StopOwner(&component);
    component.OnDisable();
}

// Covers this object's own components, not those of its children.
void Engine::OnActiveChanged(GameObject& object, bool nowActive)
{
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_)
            continue;
        if (nowActive) {
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            // Checked again after Awake, which may itself have changed any of these flags.
            if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_)
                Enable(c);
        } else if (c.enabledCalled_) {
            Disable(c);
        }
    }
}

void Engine::OnComponentEnabledChanged(Component& component)
{
    if (component.destroyed_ || !component.gameObject()->ActiveInHierarchy())
        return;
    // Comparing the wish in enabled_ with the delivered state in enabledCalled_ keeps OnEnable and
    // OnDisable strictly paired.
    if (component.enabled_ && !component.enabledCalled_) {
        if (!component.awoken_) {
            component.awoken_ = true;
            component.Awake();
        }
        Enable(component);
    } else if (!component.enabled_ && component.enabledCalled_) {
        Disable(component);
    }
    MarkDirty();
}

void Engine::OnWantsUpdateChanged(Component& component)
{
    // A component not yet enabled is skipped here, because Enable lists it later.
    if (component.wantsUpdate_ && component.enabledCalled_)
        ListForUpdate(component);
    // Removal happens lazily in Step.
}

void Engine::RunPendingStarts()
{
    // Starting may enable more components; they start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        // Skips components that are gone, already started or disabled since they were queued. A
        // disabled one is queued again by its next Enable.
        if (!c || c->started_ || !c->enabledCalled_)
            continue;
        // Set before the call, so a Start that switches the component off and on does not queue it
        // again.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

// ---- Frame ------------------------------------------------------------------

void Engine::SetTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void Engine::Step(double realSeconds)
{
    float real = static_cast<float>(std::max(0.0, realSeconds));
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 second frame
    // gives 0.2, while unscaledTime moves by the full 0.5.
    time_.deltaTime = std::min(real, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    mainQueue_->RunDue(time_.unscaledTime);
    // Before the routines, so a routine waiting on a request sees it end this frame.
    if (HttpClient* http = Current().http)
        http->Poll();
    // Must precede the update pass, which passes over components that have not started.
    RunPendingStarts();

    // Components that joined during this pass run from the next frame on.
    size_t count = updating_.size();
    // Indexing survives an Update that appends to the list and makes it reallocate.
    for (size_t i = 0; i < count; ++i) {
        Component* c = updating_[i].Get();
        if (c && c->wantsUpdate_ && c->enabledCalled_ && c->started_) {
            c->lastUpdate_ = time_.unscaledTime;
            c->Update();
        }
    }
    std::erase_if(updating_, [](const Ref<Component>& r) {
        Component* c = r.Get();
        if (c && c->wantsUpdate_ && c->enabledCalled_)
            return false;
        // Clearing the flag lets ListForUpdate add the component again later.
        if (c)
            c->inUpdateList_ = false;
        return true;
    });

    routines_->ResumeFrame(time_);
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);

    // Counted afresh, so a started component listed since the update pass began gets LateUpdate
    // this frame even without an Update.
    count = updating_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updating_[i].Get();
        if (c && c->wantsUpdate_ && c->enabledCalled_ && c->started_)
            c->LateUpdate();
    }

    // Canvases take the screen size before the layouts inside them are rebuilt.
    for (auto& root : roots_)
        if (auto* canvas = root->GetComponent<Canvas>())
            canvas->FitToScreen(screenSize_);
    LayoutRebuilder::RebuildAll(*this);
}

void Engine::EndFrame()
{
    routines_->ResumeEndOfFrame();
    // Destroying may queue more destroys (OnDestroy handlers); drain them all.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Taken into a local because the hooks below may queue more; those wait for the next round
        // of the loop.
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) {
                // Hooks run before the removal, while the component still has its object.
                CallDestroyHook(*c);
                c->gameObject()->RemoveComponent(c);
                MarkDirty();
            }
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // An object queued together with its parent may already be gone when its turn comes, hence
        // the checks on each entry.
        for (auto& ref : objects)
            if (GameObject* o = ref.Get())
                if (!o->destroyed_)
                    FinishDestroy(o);
    }
}

namespace {
// A loop that draws rarely (headless, between screenshots) gathers changes for
// many frames; past this many, one full redraw is simpler.
constexpr size_t kMaxNotedChanges = 4096;
} // namespace

void Engine::MarkDirtyRect(const Rect& world)
{
    dirty_ = true;
    if (!fullRedraw_)
        dirtyRects_.push_back(world);
    // With the limit at 4096, the 4097th noted rectangle turns the frame into a full redraw.
    if (dirtyRects_.size() > kMaxNotedChanges)
        MarkFullRedraw();
}

void Engine::MarkGraphicDirty(const Graphic* graphic)
{
    dirty_ = true;
    if (fullRedraw_)
        return;
    // Only the last entry is compared, which is cheap and catches runs of repeats: marking A, A,
    // B, A stores A, B, A.
    if (dirtyGraphics_.empty() || dirtyGraphics_.back() != graphic)
        dirtyGraphics_.push_back(graphic);
    if (dirtyGraphics_.size() > kMaxNotedChanges)
        MarkFullRedraw();
}

void Engine::Render(Renderer& renderer)
{
    TreeWalk walk(*this);
    if (!renderer.KeepsLastFrame()) {
        SceneRenderer::Draw(*this, renderer);
        // The partial state describes a kept frame, so it is dropped and built anew if the
        // renderer keeps frames again.
        partialRedraw_.reset();
    } else {
        if (!partialRedraw_)
            partialRedraw_ = std::make_unique<PartialRedraw>();
        PartialRedraw::Changes changes{fullRedraw_, treeChanged_, dirtyGraphics_, dirtyRects_};
        partialRedraw_->Render(*this, renderer, changes);
    }
    // Cleared only after drawing, since the partial redraw works from these marks.
    dirty_ = false;
    fullRedraw_ = false;
    treeChanged_ = false;
    dirtyRects_.clear();
    dirtyGraphics_.clear();
}

bool Engine::HasFrameWork() const
{
    if (dirty_ || !pendingStart_.empty() || !pendingDestroy_.empty() || !pendingComponentDestroy_.empty())
        return true;
    // Components with an interval above 0 do not demand a frame here; NextWake schedules them
    // instead.
    for (auto& r : updating_)
        if (Component* c = r.Get(); c && c->wantsUpdate_ && c->enabledCalled_ && c->updateInterval_ <= 0)
            return true;
    if (tweens_->HasActive(time_.timeScale > 0))
        return true;
    if (routines_->HasFrameWaiters())
        return true;
    // Comes after the checks above, so updates, tweens and routines go on during a press while
    // pending layout alone does not force frames.
    if (input_->IsPointerDown())
        return false; // a held pointer waits for its next event
    return LayoutRebuilder::HasPending(*this);
}

std::optional<double> Engine::NextWake() const
{
    std::optional<double> wake = routines_->NextRealWake(time_);
    for (auto& r : updating_)
        if (Component* c = r.Get(); c && c->wantsUpdate_ && c->enabledCalled_ && c->updateInterval_ > 0) {
            double due = c->lastUpdate_ + c->updateInterval_;
            if (!wake || due < *wake)
                wake = due;
        }
    if (auto due = mainQueue_->NextDue(); due && (!wake || *due < *wake))
        wake = due;
    if (HttpClient* http = Current().http; http && http->HasInFlight()) {
        // Transfers move only when polled, so a request in flight caps the sleep at a sixtieth of
        // a second.
        double due = time_.unscaledTime + kHttpPollInterval;
        if (!wake || due < *wake)
            wake = due;
    }
    return wake;
}

void Engine::SetScreenSize(Vec2 size)
{
    if (size == screenSize_)
        return;
    screenSize_ = size;
    // Fitted at once, so code that runs before the next Step already sees the new size.
    for (auto& root : roots_)
        if (auto* canvas = root->GetComponent<Canvas>())
            canvas->FitToScreen(size);
    MarkFullRedraw();
}

void Engine::ForEachActiveComponent(const std::function<void(Component&)>& visit)
{
    // The tree is gathered first and visited afterwards, so a visit may create or destroy objects
    // without upsetting the walk.
    std::vector<Ref<Component>> all;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        // An inactive object hides its whole subtree. Only the object's state counts, so disabled
        // components on active objects are visited too.
        if (!o.ActiveSelf() || o.IsDestroyed())
            return;
        for (auto& c : o.Components())
            all.push_back(c.get());
        for (auto& child : o.Children())
            collect(*child);
    };
    for (auto& root : roots_)
        collect(*root);
    // An earlier visit may have destroyed a later entry, so each is checked again just before its
    // turn.
    for (auto& r : all)
        if (Component* c = r.Get(); c && !c->destroyed_)
            visit(*c);
}

void Engine::SendApplicationPause(bool paused)
{
    ForEachActiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused)
{
    ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit()
{
    ForEachActiveComponent([&](Component& c) { c.OnApplicationQuit(); });
}

} // namespace engine
