/*
 * Walks an object's whole subtree, inactive parts included, to start its emitters or to give its
 * drawables a sorting order of their own; a null object is ignored.
 */
#include "game/helpers/ParticleSystemExtension.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleEmitter.h"

void ParticleSystemExtension::PlayParticleSystem(engine::GameObject* object)
{
    if (!object)
        return;
    for (auto* emitter : object->GetComponentsInChildren<engine::ParticleEmitter>(true))
        emitter->Play();
}

void ParticleSystemExtension::UpdateSortingOrderLayer(engine::GameObject* object, int order)
{
    if (!object)
        return;
    // A drawable sorts on its own through a drawing layer of its own.
    for (auto* graphic : object->GetComponentsInChildren<engine::Graphic>(true)) {
        engine::GameObject* holder = graphic->gameObject();
        auto* layer = holder->GetComponent<engine::Canvas>();
        // A Canvas already there is reused, so calling again with another order replaces the old
        // one instead of adding a second.
        if (!layer)
            layer = holder->AddComponent<engine::Canvas>();
        layer->overrideSorting = true;
        layer->sortingOrder = order;
    }
    engine::Engine::Get().MarkDirty();
}
