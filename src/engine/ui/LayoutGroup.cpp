/*
 * Gives layout groups their shared parts: reading padding and alignment, choosing the children to
 * place, and the arithmetic that positions them. Changes to the settings, the enabled state or the
 * rectangle's size go through MarkDirty, which queues the rebuild with LayoutUtility. A derived
 * group would take RectChildren, ask StartOffset where the content begins, and call
 * SetChildAlongAxis for each child and axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutGroup::SetPadding(RectOffset padding)
{
    padding_ = padding;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment)
{
    if (childAlignment_ == alignment)
        return;
    childAlignment_ = alignment;
    MarkDirty();
}

void LayoutGroup::MarkDirty()
{
    if (gameObject())
        LayoutUtility::MarkLayoutForRebuild(gameObject());
}

void LayoutGroup::Load(TemplateContext& c)
{
    if (c.Has("padding")) {
        const auto& v = c.Data()["padding"];
        if (v.is_number()) {
            // A single number applies to all four sides.
            float p = v.get<float>();
            padding_ = {p, p, p, p};
        } else if (v.is_array() && v.size() == 4 && v[0].is_number() && v[1].is_number() && v[2].is_number() &&
                   v[3].is_number()) {
            padding_ = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        } else if (v.is_object()) {
            // Sides missing from the object keep their current padding.
            padding_.left = v.value("left", padding_.left);
            padding_.right = v.value("right", padding_.right);
            padding_.top = v.value("top", padding_.top);
            padding_.bottom = v.value("bottom", padding_.bottom);
        } else {
            c.Warn("padding is not a number, [left, right, top, bottom] or an object");
        }
    }
    if (c.Has("childAlignment") && !ParseTextAnchor(c.String("childAlignment"), childAlignment_))
        c.Warn("childAlignment is not UpperLeft ... LowerRight");
}

void LayoutGroup::OnEnable() { MarkDirty(); }
void LayoutGroup::OnDisable() { MarkDirty(); }
void LayoutGroup::OnRectTransformDimensionsChange() { MarkDirty(); }

// The pointers are borrowed from the object's child list, so use them at once and do not keep
// them.
std::vector<GameObject*> LayoutGroup::RectChildren() const
{
    std::vector<GameObject*> children;
    for (auto& child : gameObject()->Children())
        if (child->ActiveSelf() && !child->IsDestroyed() && !LayoutUtility::IgnoresLayout(*child))
            children.push_back(child.get());
    return children;
}

void LayoutGroup::SetChildAlongAxis(GameObject& child, int axis, float pos, float size)
{
    Vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    // Both anchors go to the left or top edge, so positions count from there and the size delta
    // set below is the child's full size.
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0;
    } else {
        anchorMin.y = anchorMax.y = 1;
    }
    child.SetAnchors(anchorMin, anchorMax);
    if (size >= 0) {
        Vec2 sizeDelta = child.SizeDelta();
        (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
        child.SetSizeDelta(sizeDelta);
    } else {
        Vec2 rectSize = child.RectSize();
        // The size is kept, but the pivot offset below still needs it.
        size = axis == 0 ? rectSize.x : rectSize.y;
    }
    Vec2 position = child.AnchoredPosition();
    Vec2 pivot = child.Pivot();
    // The anchored position is that of the pivot, not of the edge. With pos 10, size 100 and pivot
    // 0.5, x is 60; on the vertical axis y runs up, so the same numbers give -60.
    if (axis == 0)
        position.x = pos + size * pivot.x;
    else
        position.y = -pos - size * (1 - pivot.y);
    child.SetAnchoredPosition(position);
}

float LayoutGroup::AlignmentOnAxis(int axis) const
{
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

Vec2 LayoutGroup::OwnSize() const { return gameObject()->RectSize(); }

float LayoutGroup::StartOffset(int axis, float requiredSpace) const
{
    float padded = requiredSpace + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    float available = axis == 0 ? OwnSize().x : OwnSize().y;
    float surplus = available - padded;
    // In a width of 300 with padding 10 on each side, content of 200 leaves 80; a fraction of 0.5
    // starts it at 50. Content that is too large makes the surplus negative, so it overflows by
    // the same alignment.
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

} // namespace engine
