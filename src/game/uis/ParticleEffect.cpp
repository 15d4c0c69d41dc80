#include "game/uis/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Canvas.h"
#include "game/helpers/ParticleSystemHelper.h"

namespace {

// The order of the nearest drawing layer that sorts on its own, from the object up.
int EnclosingLayerOrder(const engine::GameObject* object)
{
    for (const engine::GameObject* o = object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<engine::Canvas>(); canvas && (canvas->IsRoot() || canvas->overrideSorting))
            return canvas->sortingOrder;
    return 0;
}

} // namespace

void ParticleEffect::Load(engine::TemplateContext& c) { effect_name = c.String("effect_name", effect_name); }

void ParticleEffect::Start()
{
    ParticleSystemHelper::Instantiate(effect_name, gameObject(), EnclosingLayerOrder(gameObject()) + 1);
}
