#pragma once
// Makes a drag start after the same distance on every screen: the input
// dispatcher's pixel threshold is set from a length in centimetres and the
// screen's dots per inch when this component starts.
//
// Template keys: "dragThresholdCM" (default 0.5).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {
class EventSystem;
}

namespace Corvane::Inputs {

class PhysicalDragThreshold : public engine::Component {
    ENGINE_COMPONENT(PhysicalDragThreshold)
public:
    static constexpr float inchToCm = 2.54f;

    float dragThresholdCM = 0.5f;
    // The engine's dispatcher when not set.
    engine::EventSystem* eventSystem = nullptr;

    // Whole pixels, cut down: 0.5 cm at 320 dpi is 62.
    static int ThresholdPixels(float centimetres, float dpi);

    void Load(engine::TemplateContext& context) override;
    void Start() override;
};

} // namespace Corvane::Inputs
