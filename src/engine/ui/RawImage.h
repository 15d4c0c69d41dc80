#pragma once
// A whole texture (or a part of it, by uv) stretched over the rectangle:
// photos, render results, pictures that are not sprites.
//
//   raw->SetTexture(texture);
//   raw->SetUvRect({0, 0, 0.5f, 1});           // the left half; v runs down
//
// Template keys: "texture" (a picture path for Assets::GetTexture), "uvRect"
// ([x, y, width, height] in 0..1, y from the top), "color", "alpha",
// "raycastTarget".
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/TintedGraphic.h"

#include <memory>

namespace engine {

class Texture;

class RawImage : public TintedGraphic {
    ENGINE_COMPONENT(RawImage)
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect uv);
    void SetNativeSize();

    void Draw(DrawContext& context) override;
    const Texture* MainTexture() const override { return texture_.get(); }
    void Load(TemplateContext& context) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace engine
