#pragma once
// A row or a column of children with spacing. Each child gets its preferred
// size (childControlWidth/Height) or keeps its own, plus a share of the
// spare room by its flexible size; childForceExpand gives every child a share.
//
// Template keys: those of LayoutGroup, and "spacing", "childControlWidth",
// "childControlHeight" (default true), "childForceExpandWidth",
// "childForceExpandHeight" (default true), "reverseArrangement".
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return childControl_[0]; }
    bool ChildControlHeight() const { return childControl_[1]; }
    void SetChildControl(bool width, bool height);
    bool ChildForceExpandWidth() const { return forceExpand_[0]; }
    bool ChildForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpand(bool width, bool height);
    bool ReverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool value);

    void Load(TemplateContext& context) override;
    void RebuildLayout() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(const GameObject& child, int axis) const;
    Sizes TotalSizes(int axis) const;
    void LayOutAlong(int axis);

    int mainAxis_;
    float spacing_ = 0;
    bool childControl_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
    bool reverse_ = false;
};

} // namespace engine
