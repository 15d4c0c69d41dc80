#pragma once
// A small pulse when a finger comes down on a button: the breathing scale,
// or its vertical form when BreatheY is set. Not while the button on the
// same object cannot be pressed.
//
// Template keys: "BreatheY" (default false).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Button;
}

namespace Corvane::UIExtensions {

class UISelectable : public engine::Component, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(UISelectable)
public:
    bool BreatheY = false;

    engine::Button* GetButton() const { return button_.Get(); }

    void Load(engine::TemplateContext& context) override;
    void Awake() override;
    void OnPointerDown(engine::PointerEventData& data) override;

private:
    engine::Ref<engine::Button> button_;
};

} // namespace Corvane::UIExtensions
