/*
 * Switches an element between two looks by activating one object and deactivating the other;
 * either may be absent, and nothing changes until UpdateState is first called.
 */
#include "framework/UIExtensions/TransformComplex.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"

namespace Corvane::UIExtensions {

void TransformComplex::Load(engine::TemplateContext& context)
{
    context.RefObject("_default", _default);
    context.RefObject("_light", _light);
}

void TransformComplex::UpdateState(bool light)
{
    if (_light)
        _light->SetActive(light);
    if (_default)
        _default->SetActive(!light);
}

} // namespace Corvane::UIExtensions
