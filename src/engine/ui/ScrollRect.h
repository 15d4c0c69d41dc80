#pragma once
// A scroll view: drags move its content inside its viewport (which should
// carry a RectMask2D), and after the finger lifts the content glides on and
// slows down (inertia), springing back inside the bounds (elastic) or
// stopping at them (clamped). A press on a button inside the view is the
// button's until it moves past the drag threshold; then the view takes the
// drag and the button lets go without a click.
//
//   auto* scroll = obj->GetComponent<ScrollRect>();
//   scroll->SetNormalizedPosition({0, 1});       // the top of a vertical list
//   scroll->onValueChanged.AddListener([](Vec2 p) { ... });
//
// Normalized position: 0 shows the content's left (bottom) edge, 1 its right
// (top) edge, per axis. Subclasses (snapping views) override the drag handlers
// and StopMovement, and call the base.
//
// Template keys: "content" (path), "viewport" (path; default this object),
// "horizontal", "vertical" (default true both), "movementType"
// ("unrestricted" | "elastic" | "clamped"; default elastic), "elasticity"
// (seconds to spring back; 0.1), "inertia" (true), "decelerationRate"
// (fraction of speed left after one second; 0.135), "scrollSensitivity" (1).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UiEvent<Vec2> onValueChanged;

    GameObject* Content() const { return content_.Get(); }
    void SetContent(GameObject* content);
    // The viewport, or this object when none is set.
    GameObject* Viewport() const;
    void SetViewport(GameObject* viewport);
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    // Content units per second, in the viewport's space.
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity);
    // Subclasses that snap hear of the stop here.
    virtual void StopMovement();
    bool IsDragging() const { return dragging_; }
    // The content changed size: the view wakes to bring it back inside the bounds.
    void OnContentChanged() { Wake(); }

    void Load(TemplateContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data, Vec2 scrollDelta) override;

protected:
    // The content's rectangle in the viewport's space, and the viewport's own.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content must move (viewport space) to be inside the bounds.
    Vec2 CalculateOffset(Vec2 delta) const;

private:
    void SetContentPosition(Vec2 anchoredPosition);
    Vec2 ViewportLocal(Vec2 world) const;
    void SetNormalizedAxis(int axis, float value);
    bool NeedsMotion() const;
    void Wake();

    Ref<GameObject> content_;
    Ref<GameObject> viewport_;
    GameObject* loadedContent_ = nullptr;
    GameObject* loadedViewport_ = nullptr;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    Vec2 prevPosition_;
    bool hasPrevPosition_ = false;
    Vec2 lastReported_{-1e9f, -1e9f};
};

} // namespace engine
