#pragma once
// A spinner: turns its object steadily, on the unscaled clock so that it keeps
// turning while the game is paused under a popup. Screen objects only turn
// about z; the other two angles are kept for templates written for 3-D.
//
// Template keys: "AngleAndSpeed" ([x, y, z] degrees per second; default [0, 0, 100]).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace Corvane::Extensions {

class AutomaticRotation : public engine::Component {
    ENGINE_COMPONENT(AutomaticRotation)
public:
    struct Angles {
        float x = 0, y = 0, z = 0;
    };

    Angles AngleAndSpeed{0, 0, 100};

    void Load(engine::TemplateContext& context) override;
    void Awake() override;
    void Update() override;
};

} // namespace Corvane::Extensions
