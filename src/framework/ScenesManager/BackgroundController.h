#pragma once
// The dimming backdrop under the top popup: one object made from the
// template "SceneBackground" on first use and kept for the rest of the run.
// A tap on it closes the top popup unless that popup is locked.
//
// Template keys: "button" (the full-screen button; default the first button
// under the object).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Canvas;
} // namespace engine

namespace Corvane::ScenesManager {

class BackgroundController : public engine::Component {
    ENGINE_COMPONENT(BackgroundController)
public:
    static constexpr const char* kTemplate = "SceneBackground";

    // The backdrop's component and its first drawing layer, while it exists.
    static inline engine::Ref<BackgroundController> controller;
    static inline engine::Ref<engine::Canvas> main_canvas;

    // Made on first use; null (logged once) when the template is missing.
    static BackgroundController* Get();

    engine::Button* button = nullptr;

    void SetActive(bool active);
    // The backdrop's drawing order.
    void UpdateLayer(int sortingOrder);
    void OnButtonClick();

    void Load(engine::TemplateContext& context) override;
    void Awake() override;

private:
    bool bound_ = false;
};

} // namespace Corvane::ScenesManager
