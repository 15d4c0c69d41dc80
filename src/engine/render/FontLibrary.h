#pragma once
// Fonts by name and text turned into pictures. A name is looked up first in
// the content ("fonts/NAME.ttf" through Assets), then in the system font
// folders; "" is the default, DejaVuSans. Glyphs the font lacks come from
// fallback fonts (Droid Sans Fallback for Chinese and Japanese, Nanum Gothic
// for Korean), so a text mixing scripts draws every glyph.
//
//   TextStyle style;
//   style.pixelSize = 32;
//   style.wrapWidth = 400;                     // pixels; 0 = one line per paragraph
//   TextImage image = FontLibrary::Get().Rasterize("Score 120 / 점수", style);
//   auto texture = std::make_shared<Texture>(image.width, image.height, std::move(image.rgba));
//
// The picture is glyphs in style.color (white by default) with alpha, and
// where rich text says so in their tag's colour; meant to be tinted by vertex
// colour. Main thread only.
#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

enum class LineAlign { Left, Center, Right };

struct TextStyle {
    std::string font; // "" = the default font
    int pixelSize = 16;
    float lineSpacing = 1; // times the font's line height
    int wrapWidth = 0;     // pixels; 0 = no wrapping
    int maxLines = 0;      // 0 = all lines
    LineAlign align = LineAlign::Left;
    bool richText = false;        // <color=#rrggbb>, <color=name>, <b>, <i>
    bool bold = false;            // the font's "-Bold" file, or SDL_ttf's bold
    Color color = Color::White(); // of the text outside <color> tags
};

struct TextRun {
    std::string fontName; // the font that draws this run
    std::u32string text;
    int x = 0, y = 0; // top-left in the picture, pixels
    int width = 0, height = 0;
};

struct TextImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // row 0 at the top
    // The text's box (what Measure gives) starts this many rows down; glyphs
    // of a taller fallback font may reach above and below it.
    int boxTop = 0;
    int boxHeight = 0;
    int lineCount = 0;
    bool colored = false; // some run has a colour other than white (rich text tags or style.color)
    std::vector<TextRun> runs;
};

struct TextSize {
    int width = 0, height = 0;
    int lineCount = 0;
};

struct FontMetrics {
    int ascent = 0;
    int height = 0;   // one line's box
    int lineSkip = 0; // baseline to baseline at lineSpacing 1
};

class FontLibrary {
public:
    static FontLibrary& Get();
    ~FontLibrary();

    static constexpr const char* kDefaultFont = "DejaVuSans";

    // Whether a font of this name can be opened.
    bool HasFont(std::string_view name);
    TextSize Measure(std::string_view utf8, const TextStyle& style);
    TextImage Rasterize(std::string_view utf8, const TextStyle& style);
    FontMetrics Metrics(std::string_view font, int pixelSize);
    // The name of the font that draws `codepoint` for a text in `font`
    // (the font itself or a fallback); empty when none has the glyph.
    std::string FontFor(std::string_view font, char32_t codepoint);
    // The code points of `utf8` that no font provides (spaces and controls aside).
    std::u32string MissingGlyphs(std::string_view utf8, std::string_view font = {});
    // Closes every font (after the content changed).
    void Clear();
    // Bytes of font files read into memory and the number of open fonts (the memory figures).
    int64_t FileBytes() const;
    int OpenFaces() const { return static_cast<int>(faces_.size()); }
    // Closes every font and SDL_ttf, before SDL_Quit. Get() opens them again.
    static void Shutdown();

    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(std::u32string_view text);

private:
    FontLibrary();
    struct FontFile;
    struct Face;
    struct FontChain;
    struct Layout;

    FontFile* File(std::string_view name);
    Face* FaceFor(std::string_view name);
    // Fonts in the order tried for a glyph: the font, then the fallbacks.
    FontChain ChainFor(std::string_view font, int pixelSize, bool bold, bool italic);
    Layout LayOut(std::string_view utf8, const TextStyle& style);

    bool ttfReady_ = false;
    std::map<std::string, std::unique_ptr<FontFile>, std::less<>> files_;
    std::map<std::string, std::unique_ptr<Face>, std::less<>> faces_;
};

} // namespace engine
