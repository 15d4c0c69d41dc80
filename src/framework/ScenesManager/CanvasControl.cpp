/*
 * Reads an optional canvas and distance from the template, falls back at start to the object's own
 * canvas, then has the engine destroy this component but not its object.
 */
#include "framework/ScenesManager/CanvasControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Canvas.h"

namespace Corvane::ScenesManager {

void CanvasControl::Load(engine::TemplateContext& c)
{
    c.RefComponent("canvas", canvas);
    planeDistance = c.Float("planeDistance", planeDistance);
}

void CanvasControl::Start()
{
    if (!canvas)
        canvas = gameObject()->GetComponent<engine::Canvas>();
    GetEngine().Destroy(this);
}

} // namespace Corvane::ScenesManager
