#pragma once
// A drawing layer. On a root object it fits the window: its rectangle is the
// window divided by a scale factor chosen from the reference resolution, so a
// template laid out for 1080 x 1920 fills any portrait window.
// On a nested object with overrideSorting it draws at its own sortingOrder.
//
// A root canvas can hold its shape: it keeps being laid out for a screen of
// the held shape, scaled to fit the real one and centred, until released.
//
//   canvas->HoldShape(engine.ScreenSize());   // the window may change shape now
//   canvas->ReleaseShape();                   // fits the window again
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

#include <optional>

namespace engine {

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height, between blends them (log scale).
    float matchWidthOrHeight = 0.5f;
    // Expand: the whole reference rectangle always fits (the smaller factor
    // wins); the extra space goes to one side. Match: by matchWidthOrHeight.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    int sortingOrder = 0;
    bool overrideSorting = false;

    void Load(TemplateContext& context) override;
    void Awake() override;
    void FitToScreen(Vec2 screen);
    // Fits again after the reference resolution or match changed.
    void Refit();
    void HoldShape(Vec2 shape);
    void ReleaseShape();
    float ScaleFactor() const { return scaleFactor_; }
    bool IsRoot() const;

private:
    float scaleFactor_ = 1;
    std::optional<Vec2> heldShape_;
    Vec2 fittedTo_{-1, -1};
};

// Lets a canvas receive touches; disabling it makes its screen deaf.
class GraphicRaycaster : public Component {
    ENGINE_COMPONENT(GraphicRaycaster)
};

// Fades and blocks everything under it.
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void Load(TemplateContext& context) override;

private:
    float alpha_ = 1;
};

// Clips the drawing of its children to its rectangle (axis-aligned).
class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D)
};

} // namespace engine
