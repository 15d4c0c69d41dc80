#pragma once
// An invisible touch area: a graphic that draws nothing and never asks for
// a redraw, but still catches touches over its rectangle.
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace Corvane::UIExtensions {

class NoDrawingRayCast : public engine::Graphic {
    ENGINE_COMPONENT(NoDrawingRayCast)
public:
    void Draw(engine::DrawContext&) override {}

protected:
    // Showing or hiding it changes no pixel.
    void OnEnable() override {}
    void OnDisable() override {}
};

} // namespace Corvane::UIExtensions
