/*
 * Scales a root object so that a layout made in reference units fills the screen, and keeps the
 * fade value of a group. FitToScreen skips a screen it has already fitted, so changes of the held
 * shape go through Refit, which forgets that size first.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/template/TemplateContext.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void Canvas::Load(TemplateContext& c)
{
    referenceResolution = c.Vector2("referenceResolution", referenceResolution);
    matchWidthOrHeight = c.Float("matchWidthOrHeight", matchWidthOrHeight);
    sortingOrder = c.Int("sortingOrder", sortingOrder);
    overrideSorting = c.Bool("overrideSorting", overrideSorting);
    std::string mode = c.String("screenMatchMode", "match");
    screenMatchMode = mode == "expand" ? ScreenMatchMode::Expand : ScreenMatchMode::MatchWidthOrHeight;
}

void Canvas::Awake()
{
    if (IsRoot())
        Refit();
}

bool Canvas::IsRoot() const { return gameObject()->Parent() == nullptr; }

void Canvas::FitToScreen(Vec2 screen)
{
    if (!IsRoot() || screen == fittedTo_ || screen.x <= 0 || screen.y <= 0)
        return;
    fittedTo_ = screen;
    Vec2 area = screen;
    if (heldShape_) {
        // The largest area of the held shape that the screen can contain: 1080 x 1920 held on a
        // 1920 x 1080 screen gives k = 0.5625 and an area of 607.5 x 1080.
        float k = std::min(screen.x / heldShape_->x, screen.y / heldShape_->y);
        area = *heldShape_ * k;
    }
    float logWidth = std::log2(area.x / referenceResolution.x);
    float logHeight = std::log2(area.y / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand)
        scaleFactor_ = std::exp2(std::min(logWidth, logHeight));
    else
        scaleFactor_ = std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
    GameObject* o = gameObject();
    o->SetAnchors({0, 0}, {0, 0});
    o->SetPivot({0.5f, 0.5f});
    o->SetLocalScale({scaleFactor_, scaleFactor_});
    // Size times scale gives the area back, so the canvas covers it exactly while its children
    // work in reference units.
    o->SetSizeDelta(area / scaleFactor_);
    o->SetAnchoredPosition(screen / 2);
}

void Canvas::HoldShape(Vec2 shape)
{
    if (shape.x <= 0 || shape.y <= 0)
        return;
    heldShape_ = shape;
    Refit();
}

void Canvas::ReleaseShape()
{
    if (!heldShape_)
        return;
    heldShape_.reset();
    Refit();
}

void Canvas::Refit()
{
    // A negative size equals no screen that FitToScreen accepts, so the next fit is not skipped.
    fittedTo_ = {-1, -1};
    FitToScreen(GetEngine().ScreenSize());
}

void CanvasGroup::SetAlpha(float alpha)
{
    alpha = Clamp01(alpha);
    if (alpha_ == alpha)
        return;
    alpha_ = alpha;
    if (gameObject())
        GetEngine().MarkDirty();
}

void CanvasGroup::Load(TemplateContext& c)
{
    alpha_ = c.Float("alpha", alpha_);
    interactable = c.Bool("interactable", interactable);
    blocksRaycasts = c.Bool("blocksRaycasts", blocksRaycasts);
    ignoreParentGroups = c.Bool("ignoreParentGroups", ignoreParentGroups);
}

} // namespace engine
