#include "framework/Inputs/CorvaneEventTrigger.h"

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"

namespace Corvane::Inputs {

void CorvaneEventTrigger::OnPointerClick(engine::PointerEventData& data)
{
    if (!tapMuted_)
        onPointerClick.Invoke(data);
}

void CorvaneEventTrigger::OnBeginDrag(engine::PointerEventData& data)
{
    press_ = data;
    tapMuted_ = true; // the platform's tap at this press's release is not ours to deliver
    dela = data.delta;
    // Measured from where the finger went down: the platform's own smaller
    // threshold must not eat into the distance that makes a drag.
    startPosition = data.pressPosition;
}

void CorvaneEventTrigger::OnDrag(engine::PointerEventData& data)
{
    if (!press_)
        return;
    dela += data.delta;
    press_ = data;
    if (!draging) {
        if (engine::Vec2::Distance(data.position, startPosition) > kDragDistance) {
            draging = true;
            engine::PointerEventData start = data;
            start.delta += dela;
            onStartDrag.Invoke(start);
        }
        return;
    }
    onDrag.Invoke(data);
}

void CorvaneEventTrigger::OnEndDrag(engine::PointerEventData& data)
{
    if (!press_)
        return;
    EndPress(data);
}

void CorvaneEventTrigger::EndPress(engine::PointerEventData& data)
{
    press_.reset();
    bool wasDragging = draging;
    // The tap subscription comes back at the end of the frame, after the platform's own tap.
    if (IsActiveAndEnabled()) {
        StartRoutine([](CorvaneEventTrigger* self) -> engine::Routine {
            co_await engine::EndOfFrame();
            self->tapMuted_ = false;
        }(this));
    } else {
        tapMuted_ = false;
    }
    if (wasDragging)
        onEndDrag.Invoke(data);
    else
        onPointerClick.Invoke(data);
    draging = false;
}

void CorvaneEventTrigger::OnApplicationPause(bool paused)
{
    // Back from the background with a press still held: end it as the platform never will.
    if (!paused && press_) {
        engine::PointerEventData data = *press_;
        EndPress(data);
    }
}

} // namespace Corvane::Inputs
