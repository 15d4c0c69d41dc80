#pragma once
// Lifts part of a screen above the rest of it: when the object starts it
// gets a drawing layer of its own at the order of the layer it sits in plus
// `sorting_order`.
//
// Template keys: "sorting_order".
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace Corvane::ScenesManager {

class CanvasLayer : public engine::Component {
    ENGINE_COMPONENT(CanvasLayer)
public:
    int sorting_order = 0;

    void Load(engine::TemplateContext& context) override;
    void Start() override;
};

} // namespace Corvane::ScenesManager
