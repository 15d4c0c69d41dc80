#pragma once
// Sizes its own rectangle to what its object wants (a text's length, a
// layout group's children), per axis: a scroll view's content that grows
// with its list.
//
// Template keys: "horizontalFit", "verticalFit" ("unconstrained" |
// "minSize" | "preferredSize"; default unconstrained).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class ContentSizeFitter : public Component, public LayoutController {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return fit_[0]; }
    FitMode VerticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);
    void MarkDirty();

    void Load(TemplateContext& context) override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;
    void RebuildLayout() override;

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace engine
