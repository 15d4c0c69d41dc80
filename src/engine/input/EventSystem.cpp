/*
 * Converts window input into handler calls on scene objects. PointerDown, PointerMove and Scroll
 * map the screen point to world space, raycast the collected graphics and climb from the hit to
 * the nearest enabled handler. PointerDown fills down_ with the press and drag targets, which
 * later moves use until PointerUp or CancelPointer clears it. While nothing is pressed,
 * hoverEnter_ tracks the hovered object; a press takes that over and a normal release gives it
 * back. Keys and secondary clicks skip the raycast and go to listener lists.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {
namespace {

// Climbs from hit to the nearest object with an enabled Handler and calls every enabled Handler on
// that one object, without going on to its parents. Returns the object reached, or null when there
// is none, which PointerDown uses to pick its press target.
template <typename Handler, typename Call> GameObject* Execute(GameObject* hit, Call call)
{
    GameObject* target = EventSystem::FindHandler<Handler>(hit);
    if (!target)
        return nullptr;
    // Handlers may destroy things; take the list first.
    std::vector<Ref<Component>> components;
    for (auto& c : target->Components())
        if (dynamic_cast<Handler*>(c.get()))
            components.push_back(c.get());
    // Each reference is checked again just before its call, so a component destroyed or disabled
    // by an earlier handler is skipped.
    for (auto& ref : components)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled())
            call(*dynamic_cast<Handler*>(c));
    return target;
}

} // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 world) const
{
    std::vector<GameObject*> hits;
    auto items = SceneRenderer::Collect(engine_);
    // Walks the collected items backwards to list the topmost hit first, which RaycastTop relies
    // on when it takes the front.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->receivesTouches || !it->graphic->RaycastTarget() || !it->graphic->IsActiveAndEnabled())
            continue;
        if (it->clip && !it->clip->Contains(world))
            continue;
        if (it->graphic->Raycast(world))
            hits.push_back(it->graphic->gameObject());
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 world) const
{
    auto hits = RaycastAll(world);
    return hits.empty() ? nullptr : hits.front();
}

// Moves the entered state from the previous object to hit and notifies only the objects whose
// state changes. Going from child B to child C of the same parent A sends exit to B and enter to
// C, while A hears nothing. A null hit exits the whole old chain. Without a pointer, the hover
// reference is the one updated.
void EventSystem::UpdateEnter(PointerEventData& data, GameObject* hit, Pointer* pointer)
{
    Ref<GameObject>& enterRef = pointer ? pointer->enter : hoverEnter_;
    GameObject* previous = enterRef.Get();
    GameObject* next = hit;
    if (previous == next)
        return;
    // Exit the old chain up to the common ancestor, enter the new one.
    GameObject* common = nullptr;
    for (GameObject* a = previous; a && !common; a = a->Parent())
        for (GameObject* b = next; b; b = b->Parent())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* o = previous; o && o != common; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* h = dynamic_cast<IPointerExitHandler*>(c.get()); h && c->IsActiveAndEnabled())
                h->OnPointerExit(data);
    enterRef = next;
    data.pointerEnter = next;
    // Collected from the inside out and then walked in reverse, so parents are entered before
    // their children; exits above run child first.
    std::vector<GameObject*> chain;
    for (GameObject* o = next; o && o != common; o = o->Parent())
        chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& c : (*it)->Components())
            if (auto* h = dynamic_cast<IPointerEnterHandler*>(c.get()); h && c->IsActiveAndEnabled())
                h->OnPointerEnter(data);
}

// A press arriving while the count is 41 stores 42, so this holds only while the count is 42.
bool EventSystem::PointerWentDownThisFrame() const { return downFrame_ == engine_.Time().frameCount; }

void EventSystem::PointerDown(int pointerId, Vec2 screen)
{
    if (!enabled || down_)
        return;                                 // one touch at a time
    downFrame_ = engine_.Time().frameCount + 1; // events arrive before the frame that handles them
    Vec2 world = engine_.ScreenToWorld(screen);
    down_.emplace();
    Pointer& p = *down_;
    p.id = pointerId;
    PointerEventData& d = p.data;
    d.pointerId = pointerId;
    d.position = world;
    d.pressPosition = world;
    d.delta = {};
    d.eligibleForClick = true;
    d.dragging = false;
    d.clickTime = engine_.Time().unscaledTime;

    GameObject* hit = RaycastTop(world);
    d.pointerCurrentRaycast = hit;
    // Starting from the hovered object keeps things already under the pointer from being entered a
    // second time.
    p.enter = hoverEnter_;
    UpdateEnter(d, hit, &p);

    GameObject* press = Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not pointer-down still has to become the press target, or
    // PointerUp would have nothing to click.
    if (!press)
        press = FindHandler<IPointerClickHandler>(hit);
    p.press = press;
    p.rawPress = hit;
    d.pointerPress = press;
    d.rawPointerPress = hit;
    GameObject* drag = FindHandler<IDragHandler>(hit);
    p.drag = drag;
    d.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    engine_.MarkDirty();
}

void EventSystem::PointerMove(int pointerId, Vec2 screen)
{
    Vec2 world = engine_.ScreenToWorld(screen);
    if (!down_) {
        // Position is tracked even while input is disabled, so the next hover delta spans one move
        // and not the whole disabled period.
        hoverData_.delta = world - hoverData_.position;
        hoverData_.position = world;
        if (enabled)
            UpdateEnter(hoverData_, RaycastTop(world), nullptr);
        return;
    }
    Pointer& p = *down_;
    if (p.id != pointerId)
        return;
    PointerEventData& d = p.data;
    d.delta = world - d.position;
    d.position = world;
    if (d.delta == Vec2{})
        return;
    GameObject* hit = RaycastTop(world);
    d.pointerCurrentRaycast = hit;
    UpdateEnter(d, hit, &p);

    GameObject* drag = p.drag.Get();
    // Distance is measured from where the press began, not from the last move: with a threshold of
    // 10, moves of 6 and then 5 pixels the same way total 11 and start the drag. Without a drag
    // target the press stays eligible for a click however far it travels.
    if (drag && !d.dragging && Vec2::Distance(world, d.pressPosition) >= static_cast<float>(dragThreshold)) {
        d.dragging = true;
        d.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A press on something other than the dragged object is let go.
        if (GameObject* press = p.press.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            p.press = nullptr;
            d.pointerPress = nullptr;
        }
    }
    // The move that begins a drag also delivers its first OnDrag. The target is read again because
    // the begin handler may have destroyed it.
    if (d.dragging)
        if (GameObject* dragging = p.drag.Get())
            Execute<IDragHandler>(dragging, [&](IDragHandler& h) { h.OnDrag(d); });
    engine_.MarkDirty();
}

void EventSystem::PointerUp(int pointerId, Vec2 screen)
{
    // The enabled flag is not consulted, so a press begun before input was turned off can still be
    // released.
    if (!down_ || down_->id != pointerId)
        return;
    // Plays the release point as a last move, so a jump past the threshold on release counts as a
    // drag and not as a click.
    PointerMove(pointerId, screen);
    // The press is taken out of down_ before the release handlers run, so they already see
    // IsPointerDown as false.
    Pointer p = std::move(*down_);
    down_.reset();
    PointerEventData& d = p.data;
    GameObject* hit = RaycastTop(d.position);
    d.pointerCurrentRaycast = hit;

    if (GameObject* press = p.press.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // A click needs the release point to resolve to the same object that was pressed; sliding
        // off a button before lifting gives only the pointer-up.
        if (d.eligibleForClick && press == FindHandler<IPointerClickHandler>(hit)) {
            const double now = engine_.Time().unscaledTime;
            // Each click is timed against the one before it: nearby clicks at 1.0, 1.4 and 1.8
            // seconds count 1, 2 and 3 with the default half second, and one at 2.5 starts again
            // at 1. A negative last time means no click has happened yet.
            const bool follows = lastClickTime_ >= 0 && now - lastClickTime_ <= doubleClickSeconds &&
                                 Vec2::Distance(d.position, lastClickAt_) < static_cast<float>(dragThreshold);
            d.clickCount = follows ? lastClickCount_ + 1 : 1;
            lastClickTime_ = now;
            lastClickAt_ = d.position;
            lastClickCount_ = d.clickCount;
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
    }
    if (d.dragging)
        if (GameObject* drag = p.drag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Hands the entered object back to hovering, so the next move without a press does not repeat
    // its enter events.
    hoverEnter_ = p.enter;
    hoverData_.position = d.position;
    engine_.MarkDirty();
}

void EventSystem::CancelPointer()
{
    if (!down_)
        return;
    Pointer p = std::move(*down_);
    down_.reset();
    PointerEventData& d = p.data;
    // Cleared before the handlers run, so an OnPointerUp that looks at the data can tell that no
    // click will follow.
    d.eligibleForClick = false;
    if (GameObject* press = p.press.Get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (d.dragging)
        if (GameObject* drag = p.drag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

void EventSystem::Scroll(Vec2 screen, Vec2 delta)
{
    if (!enabled)
        return;
    PointerEventData d;
    d.position = engine_.ScreenToWorld(screen);
    GameObject* hit = RaycastTop(d.position);
    Execute<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(d, delta); });
}

void EventSystem::BackKey()
{
    // Like a key read straight from the device: pointer dispatch being off does not silence it.
    backFrame_ = engine_.Time().frameCount + 1; // events arrive before the frame that handles them
}

void EventSystem::KeyDown(const KeyPress& press)
{
    if (!enabled)
        return; // what turns taps off turns the keys that stand for them off too
    // A listener may add or remove listeners while it runs.
    auto listeners = keyListeners_;
    // Iterates over the copy, so a listener removed during this pass may still be called once, and
    // one added now first hears the next key.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (it->second(press))
            break;
    engine_.MarkDirty();
}

void EventSystem::SecondaryClick(Vec2 screen)
{
    if (!enabled)
        return;
    Vec2 world = engine_.ScreenToWorld(screen);
    auto listeners = secondaryListeners_;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (it->second(world))
            break;
    engine_.MarkDirty();
}

int EventSystem::AddKeyListener(KeyListener listener)
{
    // Both listener lists draw ids from the same counter, which is why RemoveListener can search
    // both with an id alone. Ids start at 1.
    keyListeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

int EventSystem::AddSecondaryClickListener(SecondaryClickListener listener)
{
    secondaryListeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void EventSystem::RemoveListener(int id)
{
    std::erase_if(keyListeners_, [id](const auto& entry) { return entry.first == id; });
    std::erase_if(secondaryListeners_, [id](const auto& entry) { return entry.first == id; });
}

bool EventSystem::BackKeyWentDownThisFrame() const { return backFrame_ == engine_.Time().frameCount; }

void EventSystem::Forget(GameObject* object)
{
    // Matches only while the object's life token is still valid; after that the reference reads as
    // null by itself.
    if (hoverEnter_.Get() == object)
        hoverEnter_ = nullptr;
}

} // namespace engine
