#pragma once
// Overrides the sizes its object reports to a layout group: a spacer, a
// fixed-width column, or an object the group must leave alone.
//
// Template keys: "ignoreLayout", "minWidth", "minHeight", "preferredWidth",
// "preferredHeight", "flexibleWidth", "flexibleHeight" (negative: not set),
// "layoutPriority" (default 1).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement {
    ENGINE_COMPONENT(LayoutElement)
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool value);
    void SetMinSize(Vec2 size); // negative components: not set
    void SetPreferredSize(Vec2 size);
    void SetFlexibleSize(Vec2 size);
    void SetLayoutPriority(int priority);

    float MinSize(int axis) const override { return axis == 0 ? min_.x : min_.y; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferred_.x : preferred_.y; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexible_.x : flexible_.y; }
    int LayoutPriority() const override { return priority_; }

    void Load(TemplateContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    bool ignoreLayout_ = false;
    Vec2 min_{-1, -1};
    Vec2 preferred_{-1, -1};
    Vec2 flexible_{-1, -1};
    int priority_ = 1;
};

} // namespace engine
