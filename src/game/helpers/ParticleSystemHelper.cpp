/*
 * Builds an effect from a JSON template and gives it back with its own destruction already
 * scheduled. The public overloads go through Make, which loads, sorts and arms the timer; they
 * differ in the parent and in whether a world position is set afterwards. A caller that keeps the
 * pointer has to reckon with the object vanishing once the emitters have run out.
 */
#include "game/helpers/ParticleSystemHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/ParticleEmitter.h"
#include "framework/Loaders/LoaderHelper.h"
#include "game/helpers/ParticleSystemExtension.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

using Corvane::Loaders::AssetKind;
using Corvane::Loaders::LoaderHelper;

engine::GameObject* ParticleSystemHelper::Make(std::string_view name, engine::GameObject* parent, int order)
{
    engine::GameObject* effect = nullptr;
    auto bytes = LoaderHelper::GetAsset(name, AssetKind::Template);
    // Loose content keeps templates in their folder; bundles find them by name alone.
    if (!bytes)
        bytes = LoaderHelper::GetAsset("templates/" + std::string(name), AssetKind::Template);
    if (bytes) {
        // Parsed without exceptions: broken JSON gives a discarded value, which is no object, so
        // it ends in the same log line and null as a missing template.
        auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (json.is_object())
            effect = engine::Engine::Get().Templates().InstantiateJson(json, name, parent);
    }
    if (!effect) {
        engine::LogError("asset ", name, " no find!");
        return nullptr;
    }
    ParticleSystemExtension::UpdateSortingOrderLayer(effect, order);
    DestoryParticleSystem(effect);
    return effect;
}

engine::GameObject* ParticleSystemHelper::Instantiate(std::string_view name, engine::Vec2 worldPosition, int order)
{
    engine::GameObject* effect = Make(name, nullptr, order);
    if (effect)
        effect->SetPosition(worldPosition);
    return effect;
}

engine::GameObject* ParticleSystemHelper::Instantiate(std::string_view name, engine::GameObject* parent, int order)
{
    // An empty name gives null without the log line, unlike in the other overloads.
    if (name.empty())
        return nullptr;
    return Make(name, parent, order);
}

engine::GameObject* ParticleSystemHelper::Instantiate(std::string_view name, engine::GameObject* parent,
                                                      engine::Vec2 worldPosition, int order)
{
    engine::GameObject* effect = Make(name, parent, order);
    if (effect)
        effect->SetPosition(worldPosition);
    return effect;
}

void ParticleSystemHelper::DestoryParticleSystem(engine::GameObject* effect)
{
    if (!effect)
        return;
    auto emitters = effect->GetComponentsInChildren<engine::ParticleEmitter>(true);
    if (emitters.empty())
        return;
    float longest = 0;
    for (const auto* emitter : emitters) {
        // One looping emitter is enough to keep the whole effect; someone else must then destroy
        // it.
        if (emitter->loop)
            return;
        longest = std::max(longest, emitter->duration);
    }
    // Emitters of 1.2 s and 2 s give a call after 2.5 s.
    engine::DelayedCall(longest + 0.5f, [effect] { engine::Engine::Get().Destroy(effect); }).SetTarget(effect);
}
