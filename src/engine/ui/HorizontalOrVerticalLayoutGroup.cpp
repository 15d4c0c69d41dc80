/*
 * Lays children out in a line along the main axis, and side by side with its edges across it.
 * ChildSizes gives the minimum, preferred and flexible size of one child, and TotalSizes combines
 * them into what the group reports to its own parent. LayOutAlong uses the same figures to share
 * out the real size, so the two must stay in step. Each rebuild runs it once per axis.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {
namespace {
float Along(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing)
{
    if (spacing_ == spacing)
        return;
    spacing_ = spacing;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControl(bool width, bool height)
{
    childControl_[0] = width;
    childControl_[1] = height;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height)
{
    forceExpand_[0] = width;
    forceExpand_[1] = height;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value)
{
    reverse_ = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::Load(TemplateContext& c)
{
    LayoutGroup::Load(c);
    spacing_ = c.Float("spacing", spacing_);
    childControl_[0] = c.Bool("childControlWidth", childControl_[0]);
    childControl_[1] = c.Bool("childControlHeight", childControl_[1]);
    forceExpand_[0] = c.Bool("childForceExpandWidth", forceExpand_[0]);
    forceExpand_[1] = c.Bool("childForceExpandHeight", forceExpand_[1]);
    reverse_ = c.Bool("reverseArrangement", reverse_);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const GameObject& child,
                                                                                   int axis) const
{
    Sizes s;
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it is never planned smaller than it is.
    if (childControl_[axis]) {
        s.min = LayoutUtility::MinSize(child, axis);
        s.preferred = LayoutUtility::PreferredSize(child, axis);
        s.flexible = LayoutUtility::FlexibleSize(child, axis);
    } else {
        s.min = s.preferred = Along(child.RectSize(), axis);
    }
    // Forced expansion gives every child at least one share of the spare room, even one that asks
    // for none.
    if (forceExpand_[axis])
        s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Sizes add up along the main axis, while across it the largest child decides. Children of 50 and
// 70 with a spacing of 10 and 20 of padding in all make 150 along and 90 across.
HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::TotalSizes(int axis) const
{
    float padding = axis == 0 ? padding_.Horizontal() : padding_.Vertical();
    Sizes total{padding, padding, 0};
    auto children = RectChildren();
    bool across = axis != mainAxis_;
    for (GameObject* child : children) {
        Sizes s = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(total.min, s.min + padding);
            total.preferred = std::max(total.preferred, s.preferred + padding);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing_;
            total.preferred += s.preferred + spacing_;
            total.flexible += s.flexible;
        }
    }
    // The loop adds a spacing after each child, so the last one is taken back. An empty group
    // added none and keeps its bare padding.
    if (!across && !children.empty()) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    // Keeps the range from minimum to preferred from being negative, which LayOutAlong relies on
    // when it divides by it.
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const { return TotalSizes(axis).min; }
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const { return TotalSizes(axis).preferred; }
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const { return TotalSizes(axis).flexible; }

void HorizontalOrVerticalLayoutGroup::LayOutAlong(int axis)
{
    auto children = RectChildren();
    // Positions are handed out in list order, so reversing the list is enough to reverse the
    // arrangement.
    if (reverse_)
        std::reverse(children.begin(), children.end());
    float size = Along(OwnSize(), axis);
    float alignment = AlignmentOnAxis(axis);
    bool control = childControl_[axis];

    if (axis != mainAxis_) {
        float inner = size - (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
        for (GameObject* child : children) {
            Sizes s = ChildSizes(*child, axis);
            // Across the line a child takes the inner size, but not less than its minimum nor,
            // unless flexible, more than its preferred size. With 200 inside, a child of minimum
            // 50 and preferred 120 gets 120, or 200 if flexible. The inner max keeps the clamp's
            // bounds in order.
            float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // An uncontrolled child keeps its size and is only placed within its share: 60
                // wide in 100 at alignment 0.5, it moves by 20.
                float offsetInCell = (required - Along(child->RectSize(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    Sizes total = TotalSizes(axis);
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // If no child is flexible the spare room stays empty and the whole line is aligned as one
        // block; otherwise it is divided into flexible shares.
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - (axis == 0 ? padding_.Horizontal() : padding_.Vertical()));
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    // How far children grow from minimum to preferred when room is short: totals of 100 and 200 in
    // a size of 150 give 0.5. Below the total minimum it stays 0, so children keep their minimum
    // and run past the edge.
    float minToPreferred = 0;
    if (total.min != total.preferred)
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (GameObject* child : children) {
        Sizes s = ChildSizes(*child, axis);
        // Flexible room is added in proportion: a surplus of 60 over children with shares 1 and 2
        // gives them 20 and 40.
        float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Along(child->RectSize(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the planned share, not by the child's own size, so an uncontrolled child
        // does not shift those after it.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::RebuildLayout()
{
    // Widths first: a wrapped text's preferred height depends on its width.
    LayOutAlong(0);
    LayOutAlong(1);
}

} // namespace engine
