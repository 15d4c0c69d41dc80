#pragma once
// Base of everything drawn: a colour (with its alpha), whether it catches
// touches, and how it draws. Graphics draw in tree order, so later siblings
// cover earlier ones.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class DrawContext;
class Texture;
class TemplateContext;

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    virtual void Draw(DrawContext& context) = 0;
    // The picture it draws from, if any: a frame that redraws only what changed
    // compares its Version with the last frame's.
    virtual const Texture* MainTexture() const { return nullptr; }
    // Whether a world point hits this graphic; by default its rectangle.
    virtual bool Raycast(Vec2 world) const;
    // Reads "color" ("#rrggbbaa") and "raycastTarget".
    void Load(TemplateContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

} // namespace engine
