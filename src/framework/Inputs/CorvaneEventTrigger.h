#pragma once
// The cards' touch adapter: tells a tap from a drag by distance. A press that
// travels more than 20 pixels from where it went down is a drag (OnStartDrag
// once, carrying the movement gathered so far on top of its own, then
// OnDrag), anything else is a tap on release (OnPointerClick), even when the
// platform's smaller threshold already began a drag. A drag is never also a
// tap. A press still held when the app comes back from the background ends.
//
//   auto* trigger = card->AddComponent<CorvaneEventTrigger>();
//   trigger->onPointerClick.AddListener([this](engine::PointerEventData& e) { Tap(e); });
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include <optional>

namespace Corvane::Inputs {

class CorvaneEventTrigger : public engine::Component,
                            public engine::IPointerClickHandler,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
    ENGINE_COMPONENT(CorvaneEventTrigger)
public:
    static constexpr float kDragDistance = 20;

    // The four events (the handler interfaces take the plain names).
    engine::UiEvent<engine::PointerEventData&> onPointerClick;
    engine::UiEvent<engine::PointerEventData&> onStartDrag;
    engine::UiEvent<engine::PointerEventData&> onDrag;
    engine::UiEvent<engine::PointerEventData&> onEndDrag;

    bool IsPressActive() const { return press_.has_value(); }
    bool IsDragging() const { return draging; }

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnApplicationPause(bool paused) override;

private:
    void EndPress(engine::PointerEventData& data);

    std::optional<engine::PointerEventData> press_;
    engine::Vec2 dela;
    engine::Vec2 startPosition;
    bool draging = false;
    bool tapMuted_ = false;
};

} // namespace Corvane::Inputs
