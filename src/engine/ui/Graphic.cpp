#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Text.h"

namespace engine {

void Graphic::SetColor(Color color)
{
    if (color_ == color)
        return;
    color_ = color;
    if (!gameObject())
        return;
    // A picture that only changes colour repaints its own rectangle; a text may reach past it.
    if (!dynamic_cast<Text*>(this) && gameObject()->ActiveInHierarchy()) {
        Rect r = gameObject()->WorldRect();
        constexpr float kEffectMargin = 16;
        GetEngine().MarkDirtyRect(
            {r.x - kEffectMargin, r.y - kEffectMargin, r.width + 2 * kEffectMargin, r.height + 2 * kEffectMargin});
    } else {
        GetEngine().MarkDirty();
    }
}

bool Graphic::Raycast(Vec2 world) const
{
    Vec2 local = gameObject()->InverseTransformPoint(world);
    return gameObject()->LocalRect().Contains(local);
}

void Graphic::Load(TemplateContext& c)
{
    color_ = c.ColorValue("color", color_);
    if (c.Has("alpha"))
        color_.a = c.Float("alpha", color_.a);
    raycastTarget_ = c.Bool("raycastTarget", raycastTarget_);
}

void Graphic::OnEnable() { GetEngine().MarkDirty(); }
void Graphic::OnDisable() { GetEngine().MarkDirty(); }

} // namespace engine
