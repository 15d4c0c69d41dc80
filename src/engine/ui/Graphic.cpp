/*
 * Keeps a graphic's colour and touch flag, tests points against its rectangle, and tells the
 * engine when to redraw.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/template/TemplateContext.h"

namespace engine {

void Graphic::SetColor(Color color)
{
    if (color_ == color)
        return;
    color_ = color;
    if (gameObject())
        GetEngine().MarkGraphicDirty(this);
}

bool Graphic::Raycast(Vec2 world) const
{
    // Testing in local space lets the plain rectangle serve for moved, turned or scaled objects
    // too.
    Vec2 local = gameObject()->InverseTransformPoint(world);
    return gameObject()->LocalRect().Contains(local);
}

void Graphic::Load(TemplateContext& c)
{
    color_ = c.ColorValue("color", color_);
    // Read after "color", so it replaces the alpha given there.
    if (c.Has("alpha"))
        color_.a = c.Float("alpha", color_.a);
    raycastTarget_ = c.Bool("raycastTarget", raycastTarget_);
}

void Graphic::OnEnable()
{
    GetEngine().MarkDirty();
    // A new graphic may take the place (and address) of one just destroyed.
    GetEngine().MarkGraphicDirty(this);
}
void Graphic::OnDisable() { GetEngine().MarkDirty(); }

} // namespace engine
