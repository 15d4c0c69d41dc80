#pragma once
// Base of the layout groups: places the active children of its object
// (those without ignoreLayout) inside its rectangle less the padding, and
// reports the size the children need, so groups nest and a ContentSizeFitter
// can size a group to its children. A group rebuilds when it is enabled, when
// its rectangle changes size, when a child graphic or LayoutElement appears,
// vanishes or changes its wanted size, and on MarkDirty(). Moving an object
// under a group with SetParent, or a child with no graphic at all, tells it
// nothing: call MarkDirty() then. Children it places get top-left anchors.
//
// Template keys: "padding" (a number, [left, right, top, bottom] or
// {"left":..,"right":..,"top":..,"bottom":..}), "childAlignment"
// ("UpperLeft" ... "LowerRight").
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public LayoutController, public ILayoutElement {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);
    // Lays the children out again this frame.
    void MarkDirty();

    void Load(TemplateContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    // The children this group places, in sibling order.
    std::vector<GameObject*> RectChildren() const;
    // Places `child` along an axis: `pos` from the left (axis 0) or top
    // (axis 1) edge of this rectangle; `size` < 0 keeps the child's size.
    static void SetChildAlongAxis(GameObject& child, int axis, float pos, float size = -1);
    // Where content of `requiredSpace` (padding not included) starts on an
    // axis, from the left or top edge, by the alignment.
    float StartOffset(int axis, float requiredSpace) const;
    float AlignmentOnAxis(int axis) const;
    Vec2 OwnSize() const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

} // namespace engine
