#pragma once
// Turns raw pointer input into the events of PointerEvents.h, raycast to the
// topmost touchable graphic and delivered to the nearest handler up its
// parents. One pointer at a time: a second finger is ignored until the first
// lifts. A press becomes a drag once it moves dragThreshold pixels; a drag is
// never also a tap (click).
//
//   engine.Input().PointerDown(id, screenPoint);
//   engine.Input().PointerMove(id, screenPoint);
//   engine.Input().PointerUp(id, screenPoint);
//   engine.Input().BackKey();
//
// Screen points are window pixels, y down, as the window reports them.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Keys.h"
#include "engine/input/PointerEvents.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    void PointerDown(int pointerId, Vec2 screen);
    void PointerMove(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);
    // Ends a press without a tap (the window lost the pointer).
    void CancelPointer();
    void Scroll(Vec2 screen, Vec2 delta);
    void BackKey();
    // A key, and a secondary (right) click at a window point: handed at once to
    // the listeners, newest first, until one takes it (returns true).
    void KeyDown(const KeyPress& press);
    void SecondaryClick(Vec2 screen);
    using KeyListener = std::function<bool(const KeyPress&)>;
    using SecondaryClickListener = std::function<bool(Vec2 world)>;
    int AddKeyListener(KeyListener listener);
    int AddSecondaryClickListener(SecondaryClickListener listener);
    void RemoveListener(int id);

    // Whether the back key went down for the frame being stepped now; the
    // game's dispatcher asks once per frame and decides who hears it.
    bool BackKeyWentDownThisFrame() const;

    // Pixels a press must move before it is a drag.
    int dragThreshold = 10;
    // A click this soon after the last one, about where it was, counts on
    // (PointerEventData::clickCount 2 for a double-click).
    double doubleClickSeconds = 0.5;
    bool enabled = true;

    bool IsPointerDown() const { return down_.has_value(); }
    // Whether a press arrived for the frame being stepped now.
    bool PointerWentDownThisFrame() const;
    // The topmost touchable object under a world point, or null.
    GameObject* RaycastTop(Vec2 world) const;
    // All touchable objects under a world point, topmost first.
    std::vector<GameObject*> RaycastAll(Vec2 world) const;
    // Drops references to a destroyed object.
    void Forget(GameObject* object);

    // The handler-bearing object that an event would reach from `hit`.
    template <typename Handler> static GameObject* FindHandler(GameObject* hit);

private:
    struct Pointer {
        int id;
        PointerEventData data;
        Ref<GameObject> press, rawPress, drag, enter;
    };

    void UpdateEnter(PointerEventData& data, GameObject* hit, Pointer* pointer);
    PointerEventData hoverData_;
    Ref<GameObject> hoverEnter_;

    Engine& engine_;
    std::optional<Pointer> down_;
    int64_t downFrame_ = -1;
    int64_t backFrame_ = -1;
    double lastClickTime_ = -1;
    Vec2 lastClickAt_;
    int lastClickCount_ = 0;
    int nextListener_ = 0;
    std::vector<std::pair<int, KeyListener>> keyListeners_;
    std::vector<std::pair<int, SecondaryClickListener>> secondaryListeners_;
};

} // namespace engine

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

template <typename Handler> engine::GameObject* engine::EventSystem::FindHandler(GameObject* hit)
{
    for (GameObject* o = hit; o; o = o->Parent())
        for (auto& c : o->Components())
            if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled())
                return o;
    return nullptr;
}
