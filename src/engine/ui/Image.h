#pragma once
// A sprite (or, without one, a flat rectangle of its colour) drawn into the
// object's rectangle.
//
//   auto* image = card->AddComponent<Image>();
//   image->SetSprite(Assets::Get().GetSprite("card_back"));
//   image->SetType(Image::Type::Sliced);         // nine-slice by the sprite's borders
//   bar->SetType(Image::Type::Filled); bar->SetFillAmount(0.4f);
//
// Template keys: "sprite" (a name for Assets::GetSprite), "color", "alpha",
// "raycastTarget", "type" ("simple" | "sliced" | "tiled" | "filled"; the
// entry then names its component with "component": "Image"; "imageType" is
// the same key for entries that name it with "type"),
// "preserveAspect", "coverAspect" (simple images: fill the rectangle keeping
// the sprite's proportions, cutting off what overflows, centred), "fillCenter", "pixelsPerUnitMultiplier", "fillMethod"
// ("horizontal" | "vertical" | "radial360"), "fillOrigin" ("left" | "right"
// for horizontal, "bottom" | "top" for vertical, "bottom" | "right" | "top" |
// "left" for radial, or the number 0..3), "fillAmount" (0..1),
// "fillClockwise", "setNativeSize" (true: the rectangle takes the sprite's size).
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TintedGraphic.h"

#include <memory>

namespace engine {

struct Sprite;

class Image : public TintedGraphic, public ILayoutElement {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return type_; }
    void SetType(Type type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    bool CoverAspect() const { return coverAspect_; }
    void SetCoverAspect(bool value);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    // Scales the nine-slice borders (2 draws them half as wide).
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Draw(DrawContext& context) override;
    const Texture* MainTexture() const override;
    void Load(TemplateContext& context) override;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;

private:
    void Changed();
    void DrawSimple(DrawContext& context, Color color);
    void DrawSliced(DrawContext& context, Color color);
    void DrawTiled(DrawContext& context, Color color);
    void DrawFilled(DrawContext& context, Color color);

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool coverAspect_ = false;
    bool fillCenter_ = true;
    float pixelsPerUnitMultiplier_ = 1;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
};

} // namespace engine
