#pragma once
// UTF-8 text drawn in its rectangle. Glyphs come from the FontLibrary (with
// fallback fonts for Chinese, Japanese and Korean); the text is rasterised at
// its on-screen pixel size (fontSize times the object's world scale), so it
// stays crisp under a scaled canvas, and only again when the text, the size,
// the font or the wrapping width change.
//
//   auto* label = obj->AddComponent<Text>();
//   label->SetFontSize(40);
//   label->SetAlignment(TextAnchor::MiddleCenter);
//   label->SetText("Score: 120");
//
// Template keys: "text", "font" (a font name, "" for the default DejaVuSans),
// "fontStyle" ("normal" | "bold"), "fontSize", "color", "alpha",
// "raycastTarget" (false by default for texts), "alignment" ("UpperLeft" ...
// "LowerRight"), "horizontalOverflow" ("wrap" | "overflow"),
// "verticalOverflow" ("truncate" | "overflow"), "lineSpacing" (a multiple of
// the font's line height), "bestFit", "minSize", "maxSize", "bestFitGroup",
// "richText" (<color=#rrggbb>...</color>, <color=red>, <b>...</b>, <i>...</i>;
// on by default; a coloured run shows in its tag's colour, whatever the text's).
// Texts of one canvas that name the same "bestFitGroup" all draw at the
// smallest size any of them resolves to, so a row of labels keeps one size
// when one of its words is long; inactive and empty texts leave the group.
// With "truncate", lines below the rectangle are dropped, but never the first.
// Shadow and Outline components on the same object draw under the text.
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TintedGraphic.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Texture;

class Text : public TintedGraphic, public ILayoutElement {
    ENGINE_COMPONENT(Text)
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };
    enum class FontStyle { Normal, Bold };

    Text();
    ~Text() override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::string& Font() const { return font_; }
    void SetFont(std::string font);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow overflow);
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow overflow);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool value);
    int BestFitMinSize() const { return minSize_; }
    int BestFitMaxSize() const { return maxSize_; }
    void SetBestFitSizes(int minSize, int maxSize);
    const std::string& BestFitGroup() const { return bestFitGroup_; }
    void SetBestFitGroup(std::string group);
    bool RichText() const { return richText_; }
    void SetRichText(bool value);

    // The size the text is drawn at, in local units: fontSize, or bestFit's
    // choice, and within a group the smallest of its members' sizes.
    int ResolvedFontSize() const;
    // The unwrapped width, and the height when wrapped to the current width, in local units.
    float PreferredWidth() const;
    float PreferredHeight() const;

    void Draw(DrawContext& context) override;
    void Load(TemplateContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    float PreferredSize(int axis) const override;

    // The last rasterised picture (null before the first draw or for empty text).
    const Texture* RasterTexture() const { return raster_.get(); }
    // Where the last picture lands, in local units (empty before the first draw).
    Rect DrawnRect() const;
    // Where the last drawn picture lies, in world units; nullopt before the first
    // drawing.
    std::optional<Rect> DrawnWorldBounds() const;
    // Rasterises the text as the next Draw will and tells where it lands, in
    // world units; nullopt when it draws nothing.
    std::optional<Rect> PreparedWorldBounds();
    // How many times the text was rasterised, for checking the cache.
    int RasterCount() const { return rasterCount_; }

private:
    struct RasterKey {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int wrapWidth = 0;
        int maxLines = 0;
        int align = 0;
        float lineSpacing = 1;
        bool richText = true;
        bool bold = false;
        Color baked = Color::White(); // the colour drawn into the picture
        bool operator==(const RasterKey&) const = default;
    };

    struct MeasureCache {
        int version = -1, pixelSize = 0, wrapWidth = 0;
        float width = 0, height = 0;
    };

    void Changed(bool sizeChanged);
    float PixelScale() const;
    int FitFontSize(float scale) const;
    // FitFontSize, lowered to the smallest size of the text's group.
    int GroupFontSize(float scale) const;
    void JoinGroup();
    void LeaveGroup();
    void MarkGroupDirty() const;
    void EnsureRaster(float scale);
    // Rich text with colour tags carries the text's own colour in its picture,
    // so a tag's colour shows as itself rather than times the text's colour.
    bool BakesColor() const;
    // Width and height in pixels of the text at `pixelSize`, wrapped to `wrapWidth` pixels (0: not wrapped).
    Vec2 MeasurePixels(int pixelSize, int wrapWidth) const;

    std::string text_;
    std::string font_;
    FontStyle fontStyle_ = FontStyle::Normal;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    std::string bestFitGroup_;
    bool inGroup_ = false;
    bool richText_ = true;

    int version_ = 0; // counts changes of what the picture depends on
    mutable MeasureCache widthCache_, heightCache_;
    mutable int fitVersion_ = -1;
    mutable Vec2 fitRect_;
    mutable float fitScale_ = 0;
    mutable int fitSize_ = 0;

    std::shared_ptr<Texture> raster_;
    std::shared_ptr<Texture> effectRaster_; // white copy for shadows of coloured rich text
    RasterKey rasterKey_;
    bool hasRaster_ = false;
    bool rasterColored_ = false;
    int rasterBoxTop_ = 0;
    int rasterBoxHeight_ = 0;
    float rasterScale_ = 1;
    int rasterCount_ = 0;
};

} // namespace engine
