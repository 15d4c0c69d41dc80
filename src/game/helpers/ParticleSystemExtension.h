#pragma once
// Small operations on the particle effects under an object.
//
//   ParticleSystemExtension::PlayParticleSystem(effect);
//   ParticleSystemExtension::UpdateSortingOrderLayer(effect, 12);  // drawn at order 12
namespace engine {
class GameObject;
}

class ParticleSystemExtension {
public:
    // Starts every emitter under `object`, itself included.
    static void PlayParticleSystem(engine::GameObject* object);
    // Draws every drawable part under `object`, inactive ones included, at `order`.
    static void UpdateSortingOrderLayer(engine::GameObject* object, int order);
};
