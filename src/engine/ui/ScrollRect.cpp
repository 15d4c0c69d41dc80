/*
 * Moves a content object within a viewport by drag, wheel, code or its own momentum. Each way
 * works out a wanted anchored position and hands it to SetContentPosition, which holds locked axes
 * still and reports changes; CalculateOffset tells how far a position leaves the bounds. Those
 * bounds are compared in the viewport's local space. OnBeginDrag stores the start that OnDrag
 * measures from, and LateUpdate turns the drag into a velocity, then glides or springs back after
 * release. Updates run only while NeedsMotion holds, so whatever starts a motion must call Wake.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/template/TemplateContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Units one wheel notch moves the content at scrollSensitivity 1.
constexpr float kWheelStep = 40;

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretch` beyond its bounds follows the finger:
// less and less the further it goes.
float RubberDelta(float overStretch, float viewSize)
{
    if (viewSize <= 0)
        return 0;
    float sign = overStretch < 0 ? -1.0f : 1.0f;
    // The result keeps the sign of the pull and approaches viewSize without reaching it: in a view
    // of 400, a pull of 100 gives about 48 and a pull of 400 about 142.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target` (the game engines' SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

} // namespace

void ScrollRect::Load(TemplateContext& c)
{
    c.RefObject("content", loadedContent_);
    c.RefObject("viewport", loadedViewport_);
    // The copy is deferred through Later, and a reference that is still null by then leaves the
    // present content or viewport in place.
    c.Later([this] {
        if (loadedContent_)
            content_ = loadedContent_;
        if (loadedViewport_)
            viewport_ = loadedViewport_;
    });
    horizontal_ = c.Bool("horizontal", horizontal_);
    vertical_ = c.Bool("vertical", vertical_);
    std::string movement = c.String("movementType", "");
    if (movement == "unrestricted")
        movementType_ = MovementType::Unrestricted;
    else if (movement == "elastic")
        movementType_ = MovementType::Elastic;
    else if (movement == "clamped")
        movementType_ = MovementType::Clamped;
    else if (!movement.empty())
        c.Warn("movementType is not unrestricted, elastic or clamped");
    elasticity_ = c.Float("elasticity", elasticity_);
    inertia_ = c.Bool("inertia", inertia_);
    decelerationRate_ = c.Float("decelerationRate", decelerationRate_);
    scrollSensitivity_ = c.Float("scrollSensitivity", scrollSensitivity_);
}

void ScrollRect::SetContent(GameObject* content)
{
    content_ = content;
    Wake();
}

GameObject* ScrollRect::Viewport() const
{
    // Without a viewport, or once it is gone, the component's own object is the view.
    GameObject* v = viewport_.Get();
    return v ? v : gameObject();
}

void ScrollRect::SetViewport(GameObject* viewport)
{
    viewport_ = viewport;
    Wake();
}

void ScrollRect::OnEnable() { Wake(); }

void ScrollRect::OnDisable()
{
    // A drag cut short by disabling must not go on after enabling, so the drag and its speed are
    // both dropped.
    dragging_ = false;
    velocity_ = {};
    SetWantsUpdate(false);
}

void ScrollRect::Wake()
{
    // A disabled component is not woken; OnEnable makes up for it, and the first LateUpdate puts
    // it back to sleep if nothing has to move.
    if (gameObject() && IsActiveAndEnabled())
        SetWantsUpdate(true);
}

Vec2 ScrollRect::ViewportLocal(Vec2 world) const { return Viewport()->InverseTransformPoint(world); }

Rect ScrollRect::ViewBounds() const { return Viewport()->LocalRect(); }

Rect ScrollRect::ContentBounds() const
{
    GameObject* content = content_.Get();
    if (!content)
        return {};
    Vec2 corners[4];
    content->WorldCorners(corners);
    Affine toView = Viewport()->WorldToLocal();
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // The box around all four transformed corners, so scaled or rotated content still gets upright
    // bounds in the view's space.
    for (Vec2 p : corners) {
        Vec2 q = toView.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    Rect bounds{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Content smaller than the view counts as view-sized, grown around its pivot,
    // so a short list rests where its pivot says (the top, for a list anchored there).
    Rect view = ViewBounds();
    // For content 100 high in a view of 400, a pivot y of 1 moves the lower edge down by 300 and
    // leaves the top where it is; a pivot y of 0 grows it upwards only.
    Vec2 pivot = content->Pivot();
    if (bounds.width < view.width) {
        bounds.x -= (view.width - bounds.width) * pivot.x;
        bounds.width = view.width;
    }
    if (bounds.height < view.height) {
        bounds.y -= (view.height - bounds.height) * pivot.y;
        bounds.height = view.height;
    }
    return bounds;
}

// Returns the correction to add after moving the content by delta, or zero on an axis that is
// locked or still covers the view. If the view starts at x 0 and the moved content at 30, the
// correction is -30.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const
{
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted || !content_.Get())
        return offset;
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    // ContentBounds is never smaller than the view, so at most one edge per axis can be uncovered,
    // and one correction settles it.
    Vec2 lo = content.Min() + delta, hi = content.Max() + delta;
    if (horizontal_) {
        if (lo.x > view.x)
            offset.x = view.x - lo.x;
        else if (hi.x < view.x + view.width)
            offset.x = view.x + view.width - hi.x;
    }
    if (vertical_) {
        if (hi.y < view.y + view.height)
            offset.y = view.y + view.height - hi.y;
        else if (lo.y > view.y)
            offset.y = view.y - lo.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchoredPosition)
{
    GameObject* content = content_.Get();
    if (!content)
        return;
    Vec2 current = content->AnchoredPosition();
    // A locked axis keeps its present position, whatever the caller asked for.
    if (!horizontal_)
        anchoredPosition.x = current.x;
    if (!vertical_)
        anchoredPosition.y = current.y;
    if (anchoredPosition == current)
        return;
    content->SetAnchoredPosition(anchoredPosition);
    Vec2 normalized = NormalizedPosition();
    // Listeners hear only of a changed normalized position, compared with the last one reported.
    if (normalized != lastReported_) {
        lastReported_ = normalized;
        onValueChanged.Invoke(normalized);
    }
}

Vec2 ScrollRect::NormalizedPosition() const
{
    if (!content_.Get())
        return {};
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    Vec2 result;
    for (int axis = 0; axis < 2; ++axis) {
        // The length that does not fit in the view. With content 1000, view 400 and the content
        // starting 150 before the view, the result is 150 / 600 = 0.25; 0 shows the low edge and 1
        // the high one.
        float hidden = At(content.Size(), axis) - At(view.Size(), axis);
        float viewMin = At(view.Min(), axis), contentMin = At(content.Min(), axis);
        // With nothing hidden the division would blow up, so the answer is 1 or 0, by whether the
        // content starts before the view.
        if (std::fabs(hidden) < 0.001f)
            At(result, axis) = viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
        else
            At(result, axis) = (viewMin - contentMin) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedAxis(int axis, float value)
{
    GameObject* content = content_.Get();
    if (!content)
        return;
    Rect bounds = ContentBounds();
    Rect view = ViewBounds();
    float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    // NormalizedPosition turned round: value 0.25 with 600 hidden puts the content's low edge 150
    // before the view's.
    float wantedMin = At(view.Min(), axis) - value * hidden;
    Vec2 position = content->AnchoredPosition();
    float shift = wantedMin - At(bounds.Min(), axis);
    if (std::fabs(shift) <= 0.001f)
        return;
    // The shift is measured in viewport units and added to the anchored position unchanged, which
    // takes the content's parent to have the viewport's scale and rotation.
    At(position, axis) += shift;
    bool wasHorizontal = horizontal_, wasVertical = vertical_;
    // Setting a position from code works on either axis, scrollable or not.
    horizontal_ = vertical_ = true;
    SetContentPosition(position);
    horizontal_ = wasHorizontal;
    vertical_ = wasVertical;
}

void ScrollRect::SetNormalizedPosition(Vec2 position)
{
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

void ScrollRect::SetVelocity(Vec2 velocity)
{
    velocity_ = velocity;
    Wake();
}

void ScrollRect::StopMovement() { velocity_ = {}; }

// Pressing down stops gliding content at once, before it is known whether a drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !content_.Get())
        return;
    // From where the finger went down, so the content keeps up with it past the drag threshold.
    pointerStartLocal_ = ViewportLocal(data.pressPosition);
    // OnDrag adds the whole pointer movement to this position instead of summing small steps, so
    // corrections at the bounds do not build up, and the content meets the finger again on the way
    // back.
    contentStartPosition_ = content_.Get()->AnchoredPosition();
    prevPosition_ = contentStartPosition_;
    hasPrevPosition_ = true;
    dragging_ = true;
    Wake();
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    GameObject* content = content_.Get();
    if (!dragging_ || !IsActiveAndEnabled() || !content)
        return;
    Vec2 pointerDelta = ViewportLocal(data.position) - pointerStartLocal_;
    Vec2 position = contentStartPosition_ + pointerDelta;
    Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // This puts the content exactly on the bound. Elastic movement then gives back part of the
    // pull: 100 too far in a view of 400 has offset -100, RubberDelta gives about -48, and
    // subtracting it leaves the content 48 past the bound.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Rect view = ViewBounds();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    dragging_ = false;
    Wake();
}

void ScrollRect::OnScroll(PointerEventData&, Vec2 scrollDelta)
{
    GameObject* content = content_.Get();
    if (!IsActiveAndEnabled() || !content)
        return;
    Vec2 delta = scrollDelta;
    // Wheel up shows what is above: the content moves down.
    delta.y = -delta.y;
    // With one free axis the stronger wheel direction drives it, so a sideways wheel scrolls a
    // vertical list too: after the flip above, (3, -1) becomes (0, 3).
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content->AnchoredPosition() + delta * (scrollSensitivity_ * kWheelStep);
    // Only clamped content is held back here. Elastic content may pass the bound, and the Wake
    // below lets LateUpdate spring it back.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
    Wake();
}

bool ScrollRect::NeedsMotion() const
{
    if (dragging_)
        return true;
    if (velocity_ != Vec2{})
        return true;
    // Content at rest but out of bounds still has to be brought back.
    return CalculateOffset({}) != Vec2{};
}

void ScrollRect::LateUpdate()
{
    GameObject* content = content_.Get();
    // Unscaled time keeps scrolling at its usual speed when game time is slowed or stopped.
    float dt = GetEngine().Time().unscaledDeltaTime;
    if (!content || dt <= 0) {
        // Missing content ends the updates until the next Wake; a frame of no length is just
        // skipped.
        if (!content)
            SetWantsUpdate(false);
        return;
    }
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // A reference into velocity_, so what the spring and the slowdown do to v carries over
            // to the next frame.
            float& v = At(velocity_, axis);
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                float current = At(position, axis);
                // Out of bounds the spring takes over from the glide, starting at the present
                // speed; elasticity_ is its smoothing time, so larger values return more slowly.
                At(position, axis) = SmoothDamp(current, current + At(offset, axis), v, elasticity_, dt);
                if (std::fabs(v) < 1)
                    v = 0;
                // Close enough to rest: land exactly on the bound.
                if (v == 0 && std::fabs(At(position, axis) - (current + At(offset, axis))) < 0.5f)
                    At(position, axis) = current + At(offset, axis);
            } else if (inertia_) {
                // The rate is the share of speed left after one second, at any frame rate: with
                // 0.1, a speed of 1000 falls to 100.
                v *= std::pow(decelerationRate_, dt);
                // The slowdown alone never reaches 0, so slow motion is cut off to let the
                // component sleep.
                if (std::fabs(v) < 1)
                    v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // The glide above may have run past a bound; this measures the new position before it
            // is applied, so the overshoot is never shown.
            Vec2 clamp = CalculateOffset(position - content->AnchoredPosition());
            position += clamp;
            // Clamped content stops dead at a bound.
            if (clamp.x != 0)
                velocity_.x = 0;
            if (clamp.y != 0)
                velocity_.y = 0;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia_) {
        // Measured from the content, not the finger, so a pull held back by the rubber band or a
        // bound gives a lower speed. Each frame blends in part of it, 16% at 0.016 s and all from
        // 0.1 s on, which evens out a jerky last movement before release.
        Vec2 moved = (content->AnchoredPosition() - prevPosition_) / dt;
        if (hasPrevPosition_)
            velocity_ = Vec2::Lerp(velocity_, moved, std::min(1.0f, dt * 10));
    }
    prevPosition_ = content->AnchoredPosition();
    hasPrevPosition_ = true;
    // Speed on a locked axis moves nothing but would keep NeedsMotion true.
    if (!horizontal_)
        velocity_.x = 0;
    if (!vertical_)
        velocity_.y = 0;
    if (!NeedsMotion()) {
        // Dropped with the updates, so that no later speed is measured from a position out of
        // date.
        hasPrevPosition_ = false;
        SetWantsUpdate(false);
    }
}

} // namespace engine
