/*
 * Holds the settings of a one-colour offset copy and turns the effects on an object into a list of
 * passes, without drawing anything itself. CollectPasses walks the components in order and asks
 * each effect for its offsets through the virtual AddOffsets. Text::Draw draws these passes before
 * its own quad, and changes made here mark the object's graphics dirty so that they are drawn
 * again.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// The effect is drawn by the graphics of its object.
void MarkGraphicsDirty(const Component& effect)
{
    for (auto& c : effect.gameObject()->Components())
        if (auto* graphic = dynamic_cast<const Graphic*>(c.get()))
            effect.GetEngine().MarkGraphicDirty(graphic);
}

} // namespace

void Shadow::SetEffectColor(Color color)
{
    if (effectColor_ == color)
        return;
    effectColor_ = color;
    // MarkGraphicsDirty dereferences the owner, so a setter called before the component has one
    // only stores the value.
    if (gameObject())
        MarkGraphicsDirty(*this);
}

void Shadow::SetEffectDistance(Vec2 distance)
{
    if (effectDistance_ == distance)
        return;
    effectDistance_ = distance;
    if (gameObject())
        MarkGraphicsDirty(*this);
}

void Shadow::SetUseGraphicAlpha(bool value)
{
    if (useGraphicAlpha_ == value)
        return;
    useGraphicAlpha_ = value;
    if (gameObject())
        MarkGraphicsDirty(*this);
}

void Shadow::Load(TemplateContext& c)
{
    effectColor_ = c.ColorValue("effectColor", effectColor_);
    effectDistance_ = c.Vector2("effectDistance", effectDistance_);
    useGraphicAlpha_ = c.Bool("useGraphicAlpha", useGraphicAlpha_);
}

void Shadow::OnEnable() { MarkGraphicsDirty(*this); }
void Shadow::OnDisable() { MarkGraphicsDirty(*this); }

// A subclass can append several offsets here; each becomes a copy in the same colour.
void Shadow::AddOffsets(std::vector<Vec2>& offsets) const { offsets.push_back(effectDistance_); }

std::vector<Shadow::Pass> Shadow::CollectPasses(const GameObject& object, float graphicAlpha)
{
    std::vector<Pass> passes;
    std::vector<Vec2> offsets;
    for (auto& c : object.Components()) {
        auto* effect = dynamic_cast<const Shadow*>(c.get());
        if (!effect || !effect->Enabled())
            continue;
        Color color = effect->effectColor_;
        // An effect alpha of 0.5 on a graphic at 0.4 gives 0.2. Without this flag the copy stays
        // visible even when the graphic is fully transparent.
        if (effect->useGraphicAlpha_)
            color.a *= graphicAlpha;
        if (color.a <= 0)
            continue;
        // The vector is shared between effects; without clearing, one effect's offsets would be
        // repeated in the next one's colour.
        offsets.clear();
        effect->AddOffsets(offsets);
        for (Vec2 offset : offsets)
            passes.push_back({offset, color});
    }
    return passes;
}

} // namespace engine
