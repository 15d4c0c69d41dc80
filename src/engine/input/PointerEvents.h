#pragma once
// Pointer events as screen components receive them. A component takes an
// event by deriving from its handler interface:
//
//   class Poker : public Component, public IBeginDragHandler, public IDragHandler, ... {
//       void OnBeginDrag(PointerEventData& e) override;
//   };
//
// Positions are world points (window pixels, y up).
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta; // movement since the last event
    Vec2 pressPosition;
    double clickTime = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
    GameObject* pointerEnter = nullptr;          // topmost object under the pointer that takes enter/exit
    GameObject* pointerPress = nullptr;          // the object that took the press
    GameObject* rawPointerPress = nullptr;       // the topmost object hit by the press
    GameObject* pointerDrag = nullptr;           // the object that takes the drag
    GameObject* pointerCurrentRaycast = nullptr; // topmost object under the pointer now
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData&, Vec2 scrollDelta) = 0;
};

} // namespace engine
