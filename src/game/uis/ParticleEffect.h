#pragma once
// Puts a particle effect on a screen: when the object starts, the effect
// template named `effect_name` is made as its child, drawn one step above
// the drawing layer the object sits in.
//
// Template keys: "effect_name".
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

#include <string>

class ParticleEffect : public engine::Component {
    ENGINE_COMPONENT(ParticleEffect)
public:
    std::string effect_name;

    void Load(engine::TemplateContext& context) override;
    void Start() override;
};
