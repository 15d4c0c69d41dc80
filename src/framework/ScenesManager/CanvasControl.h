#pragma once
// Puts a screen's drawing layer in front of the camera at `planeDistance`,
// then removes itself. This engine draws every layer in front of its one
// camera already, so only the distance is kept and the component goes.
//
// Template keys: "canvas" (default the object's own), "planeDistance".
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {
class Canvas;
}

namespace Corvane::ScenesManager {

class CanvasControl : public engine::Component {
    ENGINE_COMPONENT(CanvasControl)
public:
    engine::Canvas* canvas = nullptr;
    float planeDistance = 100;

    void Load(engine::TemplateContext& context) override;
    void Start() override;
};

} // namespace Corvane::ScenesManager
