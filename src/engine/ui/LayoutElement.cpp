/*
 * Holds size wishes that layout groups read through ILayoutElement, and asks for a layout rebuild
 * when a setter changes one or the component is switched on or off. Load writes the fields
 * directly, without asking for a rebuild.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/template/TemplateContext.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutElement::Changed()
{
    // Without an object there is no layout to mark, so setters work before attachment.
    if (gameObject())
        LayoutUtility::MarkLayoutForRebuild(gameObject());
}

void LayoutElement::SetIgnoreLayout(bool value)
{
    if (ignoreLayout_ == value)
        return;
    ignoreLayout_ = value;
    Changed();
}

void LayoutElement::SetMinSize(Vec2 size)
{
    if (min_ == size)
        return;
    min_ = size;
    Changed();
}

void LayoutElement::SetPreferredSize(Vec2 size)
{
    if (preferred_ == size)
        return;
    preferred_ = size;
    Changed();
}

void LayoutElement::SetFlexibleSize(Vec2 size)
{
    if (flexible_ == size)
        return;
    flexible_ = size;
    Changed();
}

void LayoutElement::SetLayoutPriority(int priority)
{
    if (priority_ == priority)
        return;
    priority_ = priority;
    Changed();
}

void LayoutElement::Load(TemplateContext& c)
{
    ignoreLayout_ = c.Bool("ignoreLayout", ignoreLayout_);
    // Each axis falls back to its current value, so a template may set only one of them.
    min_ = {c.Float("minWidth", min_.x), c.Float("minHeight", min_.y)};
    preferred_ = {c.Float("preferredWidth", preferred_.x), c.Float("preferredHeight", preferred_.y)};
    flexible_ = {c.Float("flexibleWidth", flexible_.x), c.Float("flexibleHeight", flexible_.y)};
    priority_ = c.Int("layoutPriority", priority_);
}

// Siblings may have to move both when these wishes start to count and when they cease to.
void LayoutElement::OnEnable() { Changed(); }
void LayoutElement::OnDisable() { Changed(); }

} // namespace engine
