/*
 * Checks text from font choice and line breaking up to the Text component. The FontLibrary tests
 * rasterise or measure strings directly and look at sizes, runs and pixels. The UiTextTest fixture
 * puts a Text on a canvas at half scale, so layout units are twice the pixels that FontLibrary
 * measures, and Draw steps and renders a frame to bring the text's picture up to date. The library
 * is shared by all tests, so the one that counts open fonts shuts it down first.
 */
#include "engine/core/Engine.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Counts the pixels of a picture region that carry ink.
int InkIn(const TextImage& image, int x0, int y0, int w, int h)
{
    int ink = 0;
    // The region is clipped to the picture, so a box reaching past its edge is counted as far as
    // it overlaps. Pixels are four bytes in row order with alpha last, and a faint edge of 64 or
    // less does not count as ink.
    for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x)
            if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 64)
                ++ink;
    return ink;
}

TEST(FontLibraryTest, PlainTextRasterisesToWhiteGlyphsWithAlpha)
{
    TextStyle style;
    style.pixelSize = 24;
    TextImage image = FontLibrary::Get().Rasterize("Solitaire", style);
    ASSERT_GT(image.width, 60);
    EXPECT_GE(image.height, 24);
    EXPECT_EQ(image.lineCount, 1);
    EXPECT_FALSE(image.colored);
    EXPECT_GT(InkIn(image, 0, 0, image.width, image.height), 100);
    // Steps by whole pixels and looks at the first channel, transparent pixels included.
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        ASSERT_EQ(image.rgba[i], 255) << "glyph colour comes from the vertex colour";
}

TEST(FontLibraryTest, MixedScriptsDrawEveryGlyphFromAFontThatHasIt)
{
    const char* text = "Score 你好 こんにちは 안녕하세요";
    auto& fonts = FontLibrary::Get();
    EXPECT_TRUE(fonts.MissingGlyphs(text).empty());
    EXPECT_EQ(fonts.FontFor("", U'S'), "DejaVuSans");
    EXPECT_EQ(fonts.FontFor("", U'你'), "DroidSansFallbackFull");
    EXPECT_EQ(fonts.FontFor("", U'こ'), "DroidSansFallbackFull");
    EXPECT_EQ(fonts.FontFor("", U'안'), "NanumGothic");

    TextStyle style;
    style.pixelSize = 28;
    TextImage image = fonts.Rasterize(text, style);
    ASSERT_FALSE(image.runs.empty());
    bool sawChinese = false, sawKorean = false;
    for (const TextRun& run : image.runs) {
        for (char32_t c : run.text) {
            // Spaces are exempt, so they may stay in a run of a neighbouring script's font.
            if (c != U' ') {
                EXPECT_EQ(fonts.FontFor("", c), run.fontName) << "a glyph drawn by a font without it is an empty box";
            }
        }
        bool blank = std::all_of(run.text.begin(), run.text.end(), [](char32_t c) { return c == U' '; });
        if (!blank) {
            // Asks for more than one inked pixel per column on average.
            EXPECT_GT(InkIn(image, run.x, run.y, run.width, run.height), run.width) << run.fontName;
        }
        sawChinese = sawChinese || run.text.find(U'你') != std::u32string::npos;
        sawKorean = sawKorean || (run.text.find(U'안') != std::u32string::npos && run.fontName == "NanumGothic");
    }
    EXPECT_TRUE(sawChinese);
    EXPECT_TRUE(sawKorean);
    // A code point no font has is reported, once.
    EXPECT_EQ(fonts.MissingGlyphs("a\U0010FFFD\U0010FFFD"), std::u32string(U"\U0010FFFD"));
}

TEST(FontLibraryTest, LatinTextsOpenOneFontForAllSizesAndOtherScriptsOpenTheirsWhenFirstNeeded)
{
    // Closes what earlier tests opened, so the counts of open faces below start from nothing. The
    // library is fetched again afterwards.
    FontLibrary::Shutdown();
    auto& fonts = FontLibrary::Get();
    TextStyle small;
    small.pixelSize = 20;
    TextStyle large;
    large.pixelSize = 40;
    TextImage first = fonts.Rasterize("Score 120", small);
    TextImage big = fonts.Rasterize("Score 120", large);
    EXPECT_EQ(fonts.OpenFaces(), 1) << "the large fonts of other scripts stay closed for a Latin text";
    EXPECT_EQ(fonts.Metrics("", 20).height, first.height);
    EXPECT_GT(big.height, first.height * 3 / 2);
    // Both sizes share one open face, so returning to 20 after 40 must restore the size; the
    // comparison of all pixels below would show a leftover.
    TextImage again = fonts.Rasterize("Score 120", small);
    EXPECT_EQ(again.width, first.width) << "a size used after another draws at its own size";
    EXPECT_TRUE(again.rgba == first.rgba);

    // Each script as its language would show it after a switch at run time.
    struct Case {
        const char* text;
        const char* font;
    };
    for (const Case& c : {Case{"スコア：0", "DroidSansFallbackFull"}, Case{"得分：0", "DroidSansFallbackFull"},
                          Case{"점수: 0", "NanumGothic"}}) {
        SCOPED_TRACE(c.text);
        TextImage image = fonts.Rasterize(c.text, small);
        ASSERT_FALSE(image.runs.empty());
        EXPECT_EQ(image.runs.front().fontName, c.font);
        EXPECT_GT(InkIn(image, image.runs.front().x, image.runs.front().y, image.runs.front().width,
                        image.runs.front().height),
                  image.runs.front().width);
    }
    // The Latin font, one shared by the Japanese and Chinese texts, and the Korean one: 1 + 1 + 1
    // = 3.
    EXPECT_EQ(fonts.OpenFaces(), 3);
    EXPECT_TRUE(fonts.Rasterize("Score 120", small).rgba == first.rgba);
}
TEST(FontLibraryTest, WrappingBreaksAtSpacesAndBetweenIdeographs)
{
    auto& fonts = FontLibrary::Get();
    TextStyle style;
    style.pixelSize = 20;
    style.wrapWidth = 120;
    TextSize words = fonts.Measure("the quick brown fox jumps over the lazy dog", style);
    EXPECT_GT(words.lineCount, 2);
    EXPECT_LE(words.width, 120);
    // This text has no spaces, so staying within 120 pixels requires breaks between the characters
    // themselves.
    TextSize ideographs = fonts.Measure("今日は良い天気ですね今日は良い天気ですね", style);
    EXPECT_GT(ideographs.lineCount, 2);
    EXPECT_LE(ideographs.width, 120);
    // A forced line break, and a line limit.
    style.wrapWidth = 0;
    EXPECT_EQ(fonts.Measure("one\ntwo\nthree", style).lineCount, 3);
    style.maxLines = 2;
    EXPECT_EQ(fonts.Measure("one\ntwo\nthree", style).lineCount, 2);
}

TEST(FontLibraryTest, ClosingMarksNeverBeginALineNorOpeningOnesEndOne)
{
    auto& fonts = FontLibrary::Get();
    TextStyle style;
    style.pixelSize = 20;
    // Widths are measured with the font in use rather than written as numbers, while wrapWidth is
    // still unset.
    const int five = fonts.Measure("自己ベスト", style).width;
    const int four = fonts.Measure("自己ベス", style).width;
    style.wrapWidth = five;
    // "！" alone on the second line would be the greedy break; the last character goes down with it.
    TextSize best = fonts.Measure("自己ベスト！", style);
    EXPECT_EQ(best.lineCount, 2);
    // The reported width is that of the widest line. Four characters stay on the first line, while
    // the fifth and the mark form a shorter second one.
    EXPECT_EQ(best.width, four);
    // An opening bracket goes down with what it opens.
    style.wrapWidth = fonts.Measure("今日は（", style).width;
    TextSize bracket = fonts.Measure("今日は（晴れ", style);
    EXPECT_EQ(bracket.lineCount, 2);
    EXPECT_EQ(bracket.width, fonts.Measure("（晴れ", style).width);
}

TEST(FontLibraryTest, RichTextColoursItsTaggedRunsAndLeavesUnknownTagsAsText)
{
    auto& fonts = FontLibrary::Get();
    TextStyle style;
    style.pixelSize = 24;
    style.richText = true;
    TextImage image = fonts.Rasterize("<color=#ff0000>RED</color>white", style);
    EXPECT_TRUE(image.colored);
    ASSERT_EQ(image.runs.size(), 2u);
    EXPECT_EQ(image.runs[0].text, U"RED");
    const TextRun& red = image.runs[0];
    bool sawRed = false;
    for (int y = red.y; y < red.y + red.height; ++y)
        for (int x = red.x; x < red.x + red.width; ++x) {
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            // Looks at nearly opaque pixels, because soft glyph edges say little about the colour.
            if (p[3] > 200)
                sawRed = sawRed || (p[0] > 240 && p[1] < 20 && p[2] < 20);
        }
    EXPECT_TRUE(sawRed);
    // A known tag takes no room, so the width matches the bare words; the unknown tag in the next
    // check is measured as text and makes the line wider.
    EXPECT_EQ(fonts.Measure("<color=#ff0000>RED</color>white", style).width, fonts.Measure("REDwhite", style).width);
    EXPECT_GT(fonts.Measure("<wave>x</wave>", style).width, fonts.Measure("x", style).width);
}

class UiTextTest : public ::testing::Test {
protected:
    // Discards drawing and reports the same 540x960 as the screen size set below.
    class NullRenderer : public Renderer {
    public:
        Vec2 OutputSize() const override { return {540, 960}; }
        void Begin(Color) override {}
        void DrawTriangles(const Texture*, const Vertex*, int, const int*, int) override {}
        void SetClip(std::optional<Rect>) override {}
        void End() override {}
        bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
    };

    UiTextTest()
    {
        // A 1080x1920 layout on a 540x960 window: everything at half scale.
        engine.SetScreenSize({540, 960});
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->GetComponent<Canvas>()->Refit();
        GameObject* o = engine.CreateObject("label", canvas);
        o->SetSizeDelta({600, 200});
        text = o->AddComponent<Text>();
        text->SetFontSize(40);
    }
    // The step comes before the render, so layout and group sizes are settled when the text is
    // rasterised.
    void Draw()
    {
        engine.Step(1.0 / 60);
        engine.Render(renderer);
    }

    Engine engine;
    NullRenderer renderer;
    GameObject* canvas;
    Text* text;
};

TEST_F(UiTextTest, RasterisesAtTheOnScreenPixelSizeAndOnlyAgainAfterAChange)
{
    text->SetText("Best time 02:15");
    Draw();
    ASSERT_TRUE(text->RasterTexture());
    int halfHeight = text->RasterTexture()->Height();
    EXPECT_EQ(text->RasterCount(), 1);
    // At half scale a 40-unit font is 20 pixels: its picture is one 20-pixel line.
    EXPECT_EQ(halfHeight, FontLibrary::Get().Metrics("", 20).height);

    // Colour is applied when the white glyphs are drawn, so the stored picture stays valid.
    text->SetColor({1, 0, 0, 1});
    engine.MarkDirty();
    Draw();
    EXPECT_EQ(text->RasterCount(), 1) << "a colour change reuses the picture";

    text->SetText("Best time 02:16");
    Draw();
    EXPECT_EQ(text->RasterCount(), 2);

    // Replaces the half scale the canvas had from Refit. The 40-unit font now covers 40 pixels, so
    // the 20-pixel picture no longer fits and a third one is made.
    canvas->SetLocalScale({1, 1});
    Draw();
    EXPECT_EQ(text->RasterCount(), 3);
    EXPECT_EQ(text->RasterTexture()->Height(), FontLibrary::Get().Metrics("", 40).height);
}

TEST_F(UiTextTest, PreferredSizeMeasuresInLayoutUnits)
{
    // Wrapping is off for this first measurement, so the width is that of the whole text on one
    // line.
    text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    text->SetText("Solitaire Klondike");
    float width = text->PreferredWidth();
    TextStyle style;
    style.pixelSize = 20;
    // The library measures at 40 x 0.5 = 20 pixels; multiplying by 2 returns to layout units.
    EXPECT_NEAR(width, FontLibrary::Get().Measure("Solitaire Klondike", style).width * 2, 0.01f);
    text->SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
    text->gameObject()->SetSizeDelta({width * 0.8f, 200});
    EXPECT_NEAR(text->PreferredHeight(), 2 * FontLibrary::Get().Measure("a\nb", style).height, 0.01f)
        << "wrapped to less than its width, it needs a second line";
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFitsItsRectangle)
{
    text->SetBestFit(true);
    text->SetBestFitSizes(10, 80);
    text->SetText("A");
    EXPECT_EQ(text->ResolvedFontSize(), 80) << "a short text takes the largest size";
    text->SetText("A rather long sentence that cannot possibly fit on one line at a large size in this box");
    int size = text->ResolvedFontSize();
    // Both bounds are strict, so the result comes from the fitting and not from a limit, and size
    // + 1 is still a permitted size.
    ASSERT_LT(size, 80);
    ASSERT_GT(size, 10);
    // Repeats the measurement for a given size in pixels. Rounding makes neighbouring sizes share
    // a pixel size: 41 and 42 both become 21, while 40 is 20. The largest fitting size is
    // therefore the last one before such a step.
    auto heightAt = [&](int s) {
        TextStyle style;
        style.pixelSize = static_cast<int>(std::lround(s * 0.5));
        style.wrapWidth = 300; // 600 units at half scale
        return FontLibrary::Get().Measure(text->GetText(), style).height;
    };
    // The rectangle is 200 units high, which is 100 pixels at half scale.
    EXPECT_LE(heightAt(size), 100);
    EXPECT_GT(heightAt(size + 1), 100) << "one size larger would not fit";
}

TEST_F(UiTextTest, TruncateDropsLinesBelowTheRectangleButKeepsTheFirst)
{
    text->gameObject()->SetSizeDelta({600, 50}); // one 20-pixel line at half scale, not two
    text->SetText("one\ntwo\nthree");
    Draw();
    ASSERT_TRUE(text->RasterTexture());
    int oneLine = text->RasterTexture()->Height();
    text->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    Draw();
    EXPECT_GT(text->RasterTexture()->Height(), 2 * oneLine);
    // 4 units are 2 pixels, less than a line, yet the first line must remain.
    text->gameObject()->SetSizeDelta({600, 4});
    text->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
    Draw();
    EXPECT_EQ(text->RasterTexture()->Height(), oneLine);
}

} // namespace

TEST_F(UiTextTest, TextsOfOneGroupDrawAtTheSmallestSizeAnyOfThemFits)
{
    // Makes a best-fit label of 200x60 units. Overflow keeps the words on one line, so a long word
    // has to shrink instead of wrapping. An empty group name means the label belongs to no group.
    auto label = [&](GameObject* parent, const std::string& group, const std::string& words) {
        GameObject* o = engine.CreateObject(words, parent);
        o->SetSizeDelta({200, 60});
        auto* t = o->AddComponent<Text>();
        t->SetBestFit(true);
        t->SetBestFitSizes(10, 40);
        t->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
        t->SetBestFitGroup(group);
        t->SetText(words);
        return t;
    };
    Text* shortWord = label(canvas, "bar", "New");
    Text* longWord = label(canvas, "bar", "Einstellungen");
    Text* empty = label(canvas, "bar", "");
    Text* outside = label(canvas, "", "Hint");
    GameObject* otherCanvas = engine.CreateObject("Other");
    otherCanvas->AddComponent<Canvas>()->Refit();
    Text* otherScreen = label(otherCanvas, "bar", "Undo");

    // Taken out of the group for a moment to learn the size it needs alone; the same size is
    // expected of the whole group once it is back.
    longWord->SetBestFitGroup("");
    const int longAlone = longWord->ResolvedFontSize();
    ASSERT_LT(longAlone, 40) << "the long word must need a smaller size to show the group at work";
    EXPECT_EQ(shortWord->ResolvedFontSize(), 40);
    longWord->SetBestFitGroup("bar");

    Draw();
    EXPECT_EQ(shortWord->ResolvedFontSize(), longAlone) << "the long word holds the group, the empty text does not";
    EXPECT_EQ(longWord->ResolvedFontSize(), longAlone);
    // Stops the test here if a picture is absent, as both are dereferenced next.
    ASSERT_TRUE(shortWord->RasterTexture() && longWord->RasterTexture());
    EXPECT_EQ(shortWord->RasterTexture()->Height(), longWord->RasterTexture()->Height()) << "drawn at one size";
    EXPECT_EQ(outside->ResolvedFontSize(), 40) << "a text of no group keeps its own size";
    EXPECT_EQ(otherScreen->ResolvedFontSize(), 40) << "a group is local to its canvas";

    // The long label leaves the row: the rest grow back, and shrink again when a word grows.
    longWord->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(shortWord->ResolvedFontSize(), 40);
    int tall = shortWord->RasterTexture()->Height();
    // Until now this label had no words and so set no limit; with a long text it becomes the one
    // that holds the group down.
    empty->SetText("Rückgängig machen");
    Draw();
    EXPECT_LT(shortWord->ResolvedFontSize(), 40);
    EXPECT_LT(shortWord->RasterTexture()->Height(), tall) << "the picture follows the group's size";
    // No Draw follows, so the size asked for next must already leave the destroyed label out. The
    // empty pointer must not be used after this.
    engine.DestroyImmediate(empty->gameObject());
    EXPECT_EQ(shortWord->ResolvedFontSize(), 40) << "a destroyed text leaves its group";
}
