/*
 * Resizes its own rectangle, on each axis that has a fit mode, to the minimum or preferred size
 * its object reports. The setters, enabling and a change of the rectangle only ask for a rebuild;
 * the size itself is written in RebuildLayout.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// A missing key gives the fallback silently, an unknown word gives it with a warning.
ContentSizeFitter::FitMode ReadMode(TemplateContext& c, std::string_view key, ContentSizeFitter::FitMode fallback)
{
    if (!c.Has(key))
        return fallback;
    std::string mode = c.String(key);
    if (mode == "unconstrained" || mode == "Unconstrained")
        return ContentSizeFitter::FitMode::Unconstrained;
    if (mode == "minSize" || mode == "MinSize")
        return ContentSizeFitter::FitMode::MinSize;
    if (mode == "preferredSize" || mode == "PreferredSize")
        return ContentSizeFitter::FitMode::PreferredSize;
    c.Warn(std::string(key) + " is not unconstrained, minSize or preferredSize");
    return fallback;
}

} // namespace

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    fit_[0] = mode;
    MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    fit_[1] = mode;
    MarkDirty();
}

void ContentSizeFitter::MarkDirty()
{
    if (gameObject())
        LayoutUtility::MarkLayoutForRebuild(gameObject());
}

void ContentSizeFitter::Load(TemplateContext& c)
{
    fit_[0] = ReadMode(c, "horizontalFit", fit_[0]);
    fit_[1] = ReadMode(c, "verticalFit", fit_[1]);
}

void ContentSizeFitter::OnEnable() { MarkDirty(); }
void ContentSizeFitter::OnRectTransformDimensionsChange() { MarkDirty(); }

void ContentSizeFitter::RebuildLayout()
{
    GameObject* o = gameObject();
    bool changed = false;
    // The new width is set before the height is measured, so a height that depends on the width
    // comes out right in one pass.
    for (int axis = 0; axis < 2; ++axis) {
        if (fit_[axis] == FitMode::Unconstrained)
            continue;
        float wanted =
            fit_[axis] == FitMode::MinSize ? LayoutUtility::MinSize(*o, axis) : LayoutUtility::PreferredSize(*o, axis);
        Vec2 size = o->RectSize();
        float& current = axis == 0 ? size.x : size.y;
        // A size that already fits is not written, so a repeated rebuild changes nothing and
        // leaves the scroll view alone.
        if (current == wanted)
            continue;
        current = wanted;
        o->SetRectSize(size);
        changed = true;
    }
    // A scroll view whose content grew or shrank may now need to spring back.
    if (changed && o->Parent())
        if (auto* scroll = o->Parent()->GetComponentInParent<ScrollRect>())
            scroll->OnContentChanged();
}

} // namespace engine
