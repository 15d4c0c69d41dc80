#pragma once
// Makes particle effects from screen templates, drawn at a given order and
// gone by themselves once every emitter has played out.
//
//   ParticleSystemHelper::Instantiate("fx_confetti", worldPoint, 20);            // a root object
//   ParticleSystemHelper::Instantiate("fx_sparkle", button, 5);                  // a child
//   ParticleSystemHelper::Instantiate("fx_sparkle", layer, worldPoint, 5);       // a child, placed
//
// Each returns the new object, or null (with the log line "asset NAME no
// find!") when the template is missing or does not build.
#include "engine/core/Math.h"

#include <string_view>

namespace engine {
class GameObject;
}

class ParticleSystemHelper {
public:
    static engine::GameObject* Instantiate(std::string_view name, engine::Vec2 worldPosition, int order);
    static engine::GameObject* Instantiate(std::string_view name, engine::GameObject* parent, int order);
    static engine::GameObject* Instantiate(std::string_view name, engine::GameObject* parent,
                                           engine::Vec2 worldPosition, int order);

    // Destroys `effect` when its longest emitter has run its duration, plus
    // 0.5 s for the last particles; an effect with no emitter, or with one
    // that loops, is left alone.
    static void DestoryParticleSystem(engine::GameObject* effect);

private:
    static engine::GameObject* Make(std::string_view name, engine::GameObject* parent, int order);
};
