#pragma once
// A button drawn by three child looks: "Default" while it can be pressed,
// "Light" while a finger is on it, "Disable" while it cannot be pressed.
// Follows the interactable state of the Button on the same object every frame.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Corvane::UIExtensions {

class UIComplex : public engine::Component,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerExitHandler,
                  public engine::IPointerUpHandler {
    ENGINE_COMPONENT(UIComplex)
public:
    engine::GameObject* DefaultObject() const { return defaultObject_.Get(); }
    engine::GameObject* LightObject() const { return lightObject_.Get(); }
    engine::GameObject* DisableObject() const { return disableObject_.Get(); }
    engine::Button* GetButton() const { return button_.Get(); }
    // The last state seen on the button.
    bool interactable = true;

    void Awake() override;
    void Update() override;
    void OnPointerEnter(engine::PointerEventData&) override { ShowPressed(true); }
    void OnPointerDown(engine::PointerEventData&) override { ShowPressed(true); }
    void OnPointerExit(engine::PointerEventData&) override { ShowPressed(false); }
    void OnPointerUp(engine::PointerEventData&) override { ShowPressed(false); }

private:
    void ShowPressed(bool pressed);
    static void Show(const engine::Ref<engine::GameObject>& object, bool visible);

    engine::Ref<engine::GameObject> defaultObject_;
    engine::Ref<engine::GameObject> lightObject_;
    engine::Ref<engine::GameObject> disableObject_;
    engine::Ref<engine::Button> button_;
};

} // namespace Corvane::UIExtensions
