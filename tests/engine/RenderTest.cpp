/*
 * Draws small scenes with SDL's software renderer and checks the pixels that come out. A test
 * builds objects on a canvas as large as the screen, calls Draw to step the engine and render,
 * then reads pixels back. RenderTest works on a headless renderer; SoftwareWindowTest uses a
 * hidden window and compares frames drawn in parts with full ones, and PartialRedrawTest adds a
 * table of cards to it. The background colour is static and outlives a test, so tests whose result
 * depends on it set it first.
 */
#include "engine/core/Engine.h"
#include "engine/media/ImageData.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace engine;

namespace {

// Channels are ints from 0 to 255, so comparing two of them cannot wrap as bytes would.
struct Rgba {
    int r, g, b, a;
};

std::shared_ptr<Texture> SolidTexture(int w, int h, Rgba c)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i)
        pixels.insert(pixels.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
    return std::make_shared<Texture>(w, h, std::move(pixels), "solid");
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest()
    {
        // The last argument keeps a driver already set in the environment. The variable must be in
        // place before SDL starts its video.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine.SetScreenSize({100, 100});
        canvas = engine.CreateObject("Canvas");
        // The reference resolution equals the screen size, so one canvas unit is one pixel and the
        // tests can give rectangles in pixels.
        canvas->AddComponent<Canvas>()->referenceResolution = {100, 100};
        canvas->GetComponent<Canvas>()->Refit();
        renderer = SdlRenderer::Headless(100, 100);
    }
    // An image with its rectangle given from the bottom-left corner of the window.
    Image* Box(GameObject* parent, Rect r, Color color)
    {
        GameObject* o = engine.CreateObject("box", parent);
        // With both anchors on one point, the size delta is the whole size and the position is the
        // rectangle's corner.
        o->SetAnchors({0, 0}, {0, 0});
        o->SetPivot({0, 0});
        o->SetSizeDelta(r.Size());
        o->SetAnchoredPosition(r.Min()); // from the parent's bottom-left corner
        auto* image = o->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // Window pixel at (x, y), with y counted from the top as the picture stores it.
    Rgba Pixel(int x, int y)
    {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(renderer->ReadPixels(w, h, rgba));
        // Four bytes a pixel, row after row: pixel (75, 75) of a window 100 wide starts at (7500 +
        // 75) * 4 = 30300.
        size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    void Draw()
    {
        engine.Step(1.0 / 60);
        engine.Render(*renderer);
    }

    Engine engine;
    GameObject* canvas;
    // Declared after the engine, so it is destroyed before the engine and the objects in it.
    std::unique_ptr<SdlRenderer> renderer;
};

// The default tolerance of 2 leaves room for the rounding of blended channels.
void ExpectColor(Rgba got, Rgba want, const char* where, int tolerance = 2)
{
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
    EXPECT_NEAR(got.a, want.a, tolerance) << where;
}

TEST_F(RenderTest, ImagesFillTheirRectanglesAndBlendByAlpha)
{
    ASSERT_TRUE(renderer);
    SceneRenderer::clearColor = {0, 0, 0, 1};
    Box(canvas, {0, 0, 100, 100}, {1, 0, 0, 1});
    // Rectangles count y from the bottom and Pixel from the top: 50 to 100 here is window rows 0
    // to 49. The quarter's edge therefore lies between pixels 49 and 50, which the last two checks
    // take from either side.
    Box(canvas, {0, 50, 50, 50}, {0, 0, 1, 0.5f}); // the top-left quarter
    Draw();
    ExpectColor(Pixel(75, 75), {255, 0, 0, 255}, "red underneath");
    ExpectColor(Pixel(25, 25), {128, 0, 127, 255}, "half blue over red");
    ExpectColor(Pixel(49, 49), {128, 0, 127, 255}, "last pixel inside the quarter");
    ExpectColor(Pixel(50, 50), {255, 0, 0, 255}, "first pixel outside the quarter");
}

TEST_F(RenderTest, AMaskClipsItsChildrenToItsRectangle)
{
    SceneRenderer::clearColor = {1, 1, 1, 1};
    // The mask's own image is fully transparent, so only its clipping shows. It covers columns 20
    // to 59 and window rows 40 to 79.
    Image* mask = Box(canvas, {20, 20, 40, 40}, {0, 0, 0, 0});
    mask->gameObject()->AddComponent<RectMask2D>();
    // Placed relative to the mask, -20 puts the child's corner at the window's corner, so it would
    // fill the whole window if it were not clipped.
    Box(mask->gameObject(), {-20, -20, 100, 100}, {0, 1, 0, 1});
    Draw();
    ExpectColor(Pixel(40, 60), {0, 255, 0, 255}, "inside the mask");
    ExpectColor(Pixel(21, 79), {0, 255, 0, 255}, "inside, at the mask's lower-left corner");
    ExpectColor(Pixel(10, 50), {255, 255, 255, 255}, "left of the mask");
    ExpectColor(Pixel(40, 10), {255, 255, 255, 255}, "above the mask");
    ExpectColor(Pixel(61, 50), {255, 255, 255, 255}, "right of the mask");
}

TEST_F(RenderTest, ANineSliceKeepsItsCornersAndStretchesItsMiddle)
{
    SceneRenderer::clearColor = {0, 0, 0, 1};
    // 6x6: 2x2 red corners, green edges, a blue middle.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The first and last two texels of each axis are border: both axes give a corner, one
            // gives an edge and neither gives the middle.
            bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
            Rgba c =
                edgeX && edgeY ? Rgba{255, 0, 0, 255} : (edgeX || edgeY ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255});
            pixels.insert(pixels.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
        }
    auto sprite = Sprite::Whole(std::make_shared<Texture>(6, 6, std::move(pixels)), "frame");
    for (float& b : sprite->border)
        b = 2;
    Image* image = Box(canvas, {20, 20, 60, 60}, {1, 1, 1, 1});
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    Draw();
    // Window rows count from the top: the image covers x 20..79 and y 20..79.
    ExpectColor(Pixel(20, 20), {255, 0, 0, 255}, "top-left corner");
    ExpectColor(Pixel(79, 79), {255, 0, 0, 255}, "bottom-right corner");
    ExpectColor(Pixel(50, 20), {0, 255, 0, 255}, "top edge, stretched");
    ExpectColor(Pixel(20, 50), {0, 255, 0, 255}, "left edge, stretched");
    ExpectColor(Pixel(50, 50), {0, 0, 255, 255}, "middle");
    // Column 23 is the fourth of the image. Unscaled borders end after column 21, so it must
    // already be blue.
    ExpectColor(Pixel(23, 50), {0, 0, 255, 255}, "middle starts right after the two-pixel border");

    // Simple, the same sprite spreads its corners over a tenth of the image each way.
    image->SetType(Image::Type::Simple);
    Draw();
    // Unsliced, the two corner texels stretch over 2/6 of 60 pixels, columns 20 to 39, so a pixel
    // that was blue in the sliced drawing is now red.
    ExpectColor(Pixel(23, 23), {255, 0, 0, 255}, "simple: corner spread out");
}

TEST_F(RenderTest, StretchedOneColourPartsAndOpaquePicturesTakeTheirTintAndAlphaLikeAnyPicture)
{
    SceneRenderer::clearColor = {1, 0, 0, 1};
    // An opaque picture of one colour, stretched: drawn as a fill, it still takes the tint and the alpha.
    auto flat = Sprite::Whole(SolidTexture(4, 4, {0, 200, 255, 255}), "flat");
    Image* tinted = Box(canvas, {0, 0, 50, 100}, {0.5f, 1, 1, 0.5f});
    tinted->SetSprite(flat);
    // A picture of two colours, opaque, at its own size and at full alpha: it covers what lies under it.
    std::vector<uint8_t> pixels;
    // The width of 50 is even, so odd and even texels line up from row to row and form vertical
    // stripes.
    for (int i = 0; i < 50 * 100; ++i)
        pixels.insert(pixels.end(), {uint8_t(i % 2 ? 10 : 30), 40, 50, 255});
    Image* cover = Box(canvas, {50, 0, 50, 100}, {1, 1, 1, 1});
    cover->SetSprite(Sprite::Whole(std::make_shared<Texture>(50, 100, std::move(pixels)), "stripes"));
    Draw();
    // The tint halves red and leaves the rest: (0, 200, 255). Half of that over the red background
    // gives 127.5, 100 and 127.5.
    ExpectColor(Pixel(25, 50), {128, 100, 128, 255}, "half of tinted blue-green over red");
    ExpectColor(Pixel(60, 50), {30, 40, 50, 255}, "opaque picture covers");
    ExpectColor(Pixel(61, 50), {10, 40, 50, 255}, "its next texel");
    cover->SetColor({1, 1, 1, 0.5f});
    Draw();
    // The fade must take the picture off the covering path: (30, 40, 50) at half over red gives
    // 142.5, 20 and 25. Without blending, the old colour would still show.
    ExpectColor(Pixel(60, 50), {143, 20, 25, 255}, "the same picture half faded blends");
}

TEST_F(RenderTest, ANineSliceAtAFractionalScaleLeavesNoSeamBetweenItsCells)
{
    // A white picture whose nine cells meet at fractional window pixels: every
    // pixel whose centre lies inside must be white, none outside.
    SceneRenderer::clearColor = {0, 0, 0, 1};
    auto sprite = Sprite::Whole(SolidTexture(30, 30, {255, 255, 255, 255}), "button");
    for (float& b : sprite->border)
        b = 11;
    // At 0.5333 the image starts at 3.3 + 1.7 * 0.5333 = 4.21 and its 11-unit border is 5.87
    // pixels wide, so the first two cells meet near 10.07, inside a pixel. A cell rounded on its
    // own could leave that pixel dark or half covered.
    for (float scale : {0.5333f, 0.6771f, 0.7111f, 0.85f, 1.37f}) {
        SCOPED_TRACE(scale);
        GameObject* holder = engine.CreateObject("holder", canvas);
        holder->SetAnchors({0, 0}, {0, 0});
        holder->SetPivot({0, 0});
        holder->SetAnchoredPosition({3.3f, 4.6f});
        holder->SetLocalScale({scale, scale});
        Image* image = Box(holder, {1.7f, 2.9f, 61.9f, 47.3f}, {1, 1, 1, 1});
        image->SetSprite(sprite);
        image->SetType(Image::Type::Sliced);
        Draw();
        Rect world = image->gameObject()->WorldRect();
        int seams = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                float cx = x + 0.5f, cy = 100 - (y + 0.5f); // world y is up
                // A pixel whose centre is within 0.01 of an edge counts as neither inside nor
                // outside, since rounding may take it either way.
                bool inside = cx > world.x + 0.01f && cx < world.Max().x - 0.01f && cy > world.y + 0.01f &&
                              cy < world.Max().y - 0.01f;
                bool outside = cx < world.x - 0.01f || cx > world.Max().x + 0.01f || cy < world.y - 0.01f ||
                               cy > world.Max().y + 0.01f;
                int r = Pixel(x, y).r;
                // Any red value but 255 counts inside, so a seam that is only slightly darker is
                // caught too, and any trace of white outside counts as spill.
                if ((inside && r != 255) || (outside && r != 0))
                    ++seams;
            }
        EXPECT_EQ(seams, 0);
        // The holder goes before the next scale is tried; otherwise the earlier white image would
        // lie under the new one and could hide its seams.
        engine.Destroy(holder);
        engine.EndFrame();
    }
}

TEST_F(RenderTest, FilledImagesDrawOnlyTheirFilledPart)
{
    SceneRenderer::clearColor = {0, 0, 0, 1};
    Image* bar = Box(canvas, {0, 0, 100, 100}, {1, 1, 1, 1});
    bar->SetType(Image::Type::Filled);
    // A quarter of 100 pixels is columns 0 to 24. No method or origin is set, so this also checks
    // that filling runs from the left by default.
    bar->SetFillAmount(0.25f);
    Draw();
    ExpectColor(Pixel(20, 50), {255, 255, 255, 255}, "horizontal fill, inside");
    ExpectColor(Pixel(30, 50), {0, 0, 0, 255}, "horizontal fill, beyond the amount");

    // A quarter of a radial fill from the top, clockwise, is the top-right quarter.
    bar->SetFillMethod(Image::FillMethod::Radial360);
    // Origin 2 is the top for this method. The amount is still the 0.25 set above.
    bar->SetFillOrigin(2);
    Draw();
    ExpectColor(Pixel(75, 25), {255, 255, 255, 255}, "radial: top-right");
    ExpectColor(Pixel(25, 25), {0, 0, 0, 255}, "radial: top-left");
    ExpectColor(Pixel(75, 75), {0, 0, 0, 255}, "radial: bottom-right");
}

TEST_F(RenderTest, AnUprightPictureAtItsOwnSizeCopiesEveryTexelOnce)
{
    // Alternating black and white columns show any column dropped or doubled.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 37; ++x) {
            uint8_t v = x % 2 ? 255 : 0;
            pixels.insert(pixels.end(), {v, v, v, 255});
        }
    Image* image = Box(canvas, {3, 50, 37, 4}, {1, 1, 1, 1});
    image->SetSprite(Sprite::Whole(std::make_shared<Texture>(37, 4, std::move(pixels))));
    Draw();
    // The image covers window rows 46 to 49, so row 48 crosses it. A column dropped or doubled
    // shifts the stripes after it and fails at the first wrong one.
    for (int x = 0; x < 37; ++x)
        ASSERT_EQ(Pixel(3 + x, 48).r, x % 2 ? 255 : 0) << "column " << x;
}

TEST_F(RenderTest, TiledImagesRepeatTheirSpriteAndRawImagesShowTheirUvPart)
{
    SceneRenderer::clearColor = {0, 0, 0, 1};
    // 10x10: the left half red, the right half green.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            pixels.insert(pixels.end(), {uint8_t(x < 5 ? 255 : 0), uint8_t(x < 5 ? 0 : 255), 0, 255});
    auto texture = std::make_shared<Texture>(10, 10, std::move(pixels));
    // Thirty pixels hold three tiles of the 10-pixel sprite, on window rows 40 to 49.
    Image* tiled = Box(canvas, {0, 50, 30, 10}, {1, 1, 1, 1});
    tiled->SetSprite(Sprite::Whole(texture));
    tiled->SetType(Image::Type::Tiled);

    GameObject* o = engine.CreateObject("raw", canvas);
    o->SetAnchors({0, 0}, {0, 0});
    o->SetPivot({0, 0});
    o->SetSizeDelta({40, 20});
    o->SetAnchoredPosition({0, 0});
    auto* raw = o->AddComponent<RawImage>();
    raw->SetTexture(texture);
    raw->SetUvRect({0.5f, 0, 0.5f, 1}); // the green half
    Draw();
    for (int tile = 0; tile < 3; ++tile) {
        ExpectColor(Pixel(tile * 10 + 2, 45), {255, 0, 0, 255}, "tile, left half");
        ExpectColor(Pixel(tile * 10 + 7, 45), {0, 255, 0, 255}, "tile, right half");
    }
    ExpectColor(Pixel(32, 45), {0, 0, 0, 255}, "the tiles end with the rectangle");
    // Both samples lie on the raw image, columns 0 to 39. Shown whole, the texture would be red at
    // column 5, so green there proves that the uv rectangle was used.
    ExpectColor(Pixel(5, 90), {0, 255, 0, 255}, "raw image, uv part");
    ExpectColor(Pixel(35, 90), {0, 255, 0, 255}, "raw image, uv part");
}

TEST_F(RenderTest, ACoveringImageKeepsItsProportionsAndCutsOffTheOverflowEvenly)
{
    SceneRenderer::clearColor = {0, 0, 0, 1};
    // 40x10 in four bands: red, green, blue, white. Covering a square shows the middle two.
    std::vector<uint8_t> pixels;
    const uint8_t bands[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.insert(pixels.end(), {bands[x / 10][0], bands[x / 10][1], bands[x / 10][2], 255});
    auto wide = std::make_shared<Texture>(40, 10, std::move(pixels));
    Image* cover = Box(canvas, {0, 0, 40, 40}, {1, 1, 1, 1});
    cover->SetSprite(Sprite::Whole(wide));
    // Covering takes the larger of the two ratios, 40/40 = 1 and 40/10 = 4, which makes the
    // picture 160 x 40. Sixty pixels go from each side, leaving texels 15 to 24: the last half of
    // the green band and the first half of the blue one, meeting at pixel 20.
    cover->SetCoverAspect(true);
    Draw();
    ExpectColor(Pixel(5, 80), {0, 255, 0, 255}, "left half of the square: the second band");
    ExpectColor(Pixel(35, 80), {0, 0, 255, 255}, "right half: the third band");
    ExpectColor(Pixel(45, 80), {0, 0, 0, 255}, "nothing drawn outside the rectangle");
}

TEST_F(RenderTest, RotatedImagesDrawAsTurnedGeometry)
{
    SceneRenderer::clearColor = {0, 0, 0, 1};
    Image* image = Box(canvas, {30, 30, 40, 40}, {1, 1, 1, 1});
    GameObject* o = image->gameObject();
    // Box puts the pivot in the corner. Moving it to the middle and placing it at (50, 50) keeps
    // the square where it was and lets it turn about the window's centre.
    o->SetPivot({0.5f, 0.5f});
    o->SetAnchoredPosition({50, 50});
    o->SetLocalRotation(45);
    Draw();
    ExpectColor(Pixel(50, 50), {255, 255, 255, 255}, "centre");
    // Half the diagonal is 20 * 1.414 = 28.3, so the turned corner reaches up to about row 21.7,
    // while the unturned square began at row 30.
    ExpectColor(Pixel(50, 24), {255, 255, 255, 255}, "the turned corner reaches above the square");
    ExpectColor(Pixel(33, 33), {0, 0, 0, 255}, "the square's corner is now empty");
}

TEST_F(RenderTest, TexturesUploadOnceAndAgainOnlyAfterTheyChange)
{
    auto sprite = Sprite::Whole(SolidTexture(4, 4, {0, 255, 0, 255}), "green");
    Image* image = Box(canvas, {0, 0, 100, 100}, {1, 1, 1, 1});
    image->SetSprite(sprite);
    Draw();
    Draw();
    // Two frames, one upload: the second frame reuses the renderer's copy.
    EXPECT_EQ(renderer->UploadCount(), 1);
    ExpectColor(Pixel(50, 50), {0, 255, 0, 255}, "first upload");

    std::vector<uint8_t> blue(4 * 4 * 4, 0);
    // Starts at the blue byte and sets it and the alpha after it; red and green keep the zeros of
    // the constructor.
    for (size_t i = 2; i < blue.size(); i += 4)
        blue[i] = blue[i + 1] = 255;
    sprite->texture->SetPixels(4, 4, std::move(blue));
    // The pixels changed through the texture and not through the image, so the test itself tells
    // the engine that there is something to draw.
    engine.MarkDirty();
    Draw();
    EXPECT_EQ(renderer->UploadCount(), 2);
    ExpectColor(Pixel(50, 50), {0, 0, 255, 255}, "after SetPixels");
}

TEST_F(RenderTest, ATextureThatOutlivesItsRendererIsUploadedAfreshByTheNextOne)
{
    auto texture = SolidTexture(2, 2, {255, 255, 0, 255});
    Image* image = Box(canvas, {0, 0, 100, 100}, {1, 1, 1, 1});
    image->SetSprite(Sprite::Whole(texture));
    Draw();
    ASSERT_TRUE(texture->backend);
    // The texture still carries what the first renderer attached to it when that renderer goes.
    // The next one must not take it for its own.
    renderer.reset();
    renderer = SdlRenderer::Headless(100, 100);
    Draw();
    // The count starts afresh with each renderer, so 1 means that the new one made its own copy.
    EXPECT_EQ(renderer->UploadCount(), 1);
    ExpectColor(Pixel(10, 10), {255, 255, 0, 255}, "drawn by the second renderer");
    // Dropping the renderer first and the texture later must not touch freed SDL state
    // (the sanitizer build checks this).
    renderer.reset();
    // The image's sprite shares the texture, so both references have to go before the texture is
    // freed, here well after its renderer.
    image->SetSprite(nullptr);
    texture.reset();
}

TEST_F(RenderTest, APictureWithASourceKeepsOnlyItsUploadedCopyAndIsMadeAgainOnlyForANewRenderer)
{
    SceneRenderer::clearColor = {0, 0, 0, 1};
    // 16 x 16: a blue left half (one colour, drawn stretched as a fill) and a
    // checkered right half (drawn small from a half-size copy).
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t v = x < 8 ? 0 : ((x + y) % 2 ? 255 : 60);
            pixels.insert(pixels.end(), {v, v, uint8_t(x < 8 ? 255 : v), 255});
        }
    int made = 0;
    // Makes the same picture with or without a source. The source counts its calls in made, which
    // shows when pixels had to be made again.
    auto picture = [&](bool sourced) {
        auto texture = std::make_shared<Texture>(16, 16, pixels, "picture");
        if (sourced)
            texture->SetSource([&made, &pixels]() -> std::optional<std::vector<uint8_t>> {
                ++made;
                return pixels;
            });
        return texture;
    };
    Image* whole = Box(canvas, {0, 0, 16, 16}, {1, 1, 1, 1});
    Image* half = Box(canvas, {20, 0, 50, 80}, {1, 1, 1, 1});
    Image* small = Box(canvas, {80, 0, 8, 8}, {1, 1, 1, 1});
    // The same scene in two frames: the texture alone, then its parts that read its pixels.
    auto frames = [&](const std::shared_ptr<Texture>& texture) {
        whole->SetSprite(Sprite::Whole(texture));
        // In the first frame only the whole texture is drawn, so that its pixels can be let go
        // after the upload. The second frame then adds the parts that need to read those pixels,
        // and so has to get them elsewhere.
        half->SetSprite(nullptr);
        small->SetSprite(nullptr);
        Draw();
        auto left = std::make_shared<Sprite>();
        left->texture = texture;
        left->rect = {0, 0, 8, 16};
        half->SetSprite(left);
        small->SetSprite(Sprite::Whole(texture));
        Draw();
        int w = 0, h = 0;
        std::vector<uint8_t> frame;
        EXPECT_TRUE(renderer->ReadPixels(w, h, frame));
        return frame;
    };
    auto plain = picture(false);
    std::vector<uint8_t> held = frames(plain);
    EXPECT_TRUE(plain->HoldsPixels()) << "nothing could make them again";

    auto texture = picture(true);
    // Read once the texture exists, so its 16 * 16 * 4 = 1024 bytes are counted and their release
    // shows as a drop. The plain texture stays alive in its variable and does not disturb the
    // difference.
    int64_t before = Texture::LiveBytes();
    std::vector<uint8_t> released = frames(texture);
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(Texture::LiveBytes(), before - 16 * 16 * 4);
    EXPECT_TRUE(released == held) << "the half-size copy and the one-colour part are read from the uploaded copy";
    EXPECT_EQ(made, 0) << "a software renderer reads its own copy";

    // The uploaded copy goes with its renderer, and the texture holds no pixels either, so the
    // source is the only place left to get them from.
    renderer.reset();
    renderer = SdlRenderer::Headless(100, 100);
    engine.MarkDirty();
    Draw();
    EXPECT_EQ(made, 1) << "a new renderer uploads pixels made again from the source";
    EXPECT_FALSE(texture->HoldsPixels());
    int w = 0, h = 0;
    std::vector<uint8_t> rebuilt;
    ASSERT_TRUE(renderer->ReadPixels(w, h, rebuilt));
    EXPECT_TRUE(rebuilt == held);
    // Asking a released texture for its pixels runs the source once more, which is why made goes
    // from 1 to 2 on the next line.
    EXPECT_TRUE(texture->Pixels() == pixels);
    EXPECT_EQ(made, 2);

    // New pixels have no source that makes them: they stay.
    texture->SetPixels(16, 16, pixels);
    // The old source would bring back the old picture, so after SetPixels the release is refused
    // and the texture stays the owner of its pixels.
    EXPECT_FALSE(texture->ReleasePixels());
    EXPECT_TRUE(texture->HoldsPixels());
}

TEST_F(RenderTest, ResizingTheHeadlessRendererChangesThePicture)
{
    Box(canvas, {0, 0, 100, 100}, {1, 1, 1, 1});
    // The renderer's size and the engine's screen size are set separately, and the test has to
    // change both to keep the layout in step with the picture.
    ASSERT_TRUE(renderer->Resize(60, 40));
    engine.SetScreenSize({60, 40});
    Draw();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer->ReadPixels(w, h, rgba));
    EXPECT_EQ(w, 60);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(renderer->OutputSize(), (Vec2{60, 40}));
}

TEST_F(RenderTest, TextDrawsItsGlyphsInsideItsRectangleAlignedAsAsked)
{
    SceneRenderer::clearColor = {1, 1, 1, 1};
    GameObject* o = engine.CreateObject("label", canvas);
    o->SetAnchors({0, 0}, {0, 0});
    o->SetPivot({0, 0});
    o->SetSizeDelta({80, 40});
    o->SetAnchoredPosition({10, 30});
    auto* text = o->AddComponent<Text>();
    text->SetColor({0, 0, 0, 1});
    text->SetFontSize(16);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText("Hello");
    Draw();
    // The window rows of the rectangle are 30..69, columns 10..89.
    int inkLeft = 100, inkRight = -1, dark = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Black glyphs on white have grey edges; only pixels darker than half count as ink.
            bool ink = Pixel(x, y).r < 128;
            if (!ink)
                continue;
            bool inRect = x >= 10 && x < 90 && y >= 30 && y < 70;
            (inRect ? dark : outside)++;
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
        }
    EXPECT_GT(dark, 40);
    EXPECT_EQ(outside, 0);
    // The midpoint between the outermost inked columns is compared with the rectangle's centre, 10
    // + 80 / 2 = 50. Three pixels allow for glyphs that do not fill their advance evenly.
    EXPECT_NEAR((inkLeft + inkRight) / 2.0, 50, 3) << "centred";
}

TEST_F(RenderTest, TheDrawListCarriesEachGraphicsWorldRectangleAsItsObjectComputesIt)
{
    // A chain of objects laid out every way a rect transform allows, cards lying on cards.
    GameObject* parent = canvas;
    // Each link is the child of the one before, so an error in one transform carries into those
    // below it. Odd links are turned, the fourth is also mirrored vertically, and anchors, pivot
    // and scale vary along the chain.
    for (int i = 0; i < 6; ++i) {
        GameObject* o = engine.CreateObject("link", parent);
        o->SetAnchors({0.1f * i, 0.2f}, {0.5f + 0.05f * i, 0.9f});
        o->SetPivot({0.3f, 0.7f - 0.1f * i});
        o->SetSizeDelta({4.0f + i, -3.0f * i});
        o->SetAnchoredPosition({1.5f * i, -2.25f});
        o->SetLocalRotation(i % 2 ? 12.0f * i : 0);
        o->SetLocalScale({1 + 0.1f * i, i == 3 ? -0.8f : 1});
        o->AddComponent<Image>();
        parent = o;
    }
    std::vector<DrawItem> items = SceneRenderer::Collect(engine);
    // One item for each link: the canvas object has no graphic of its own and adds none.
    ASSERT_EQ(items.size(), 6u);
    for (const DrawItem& item : items) {
        Rect want = item.graphic->gameObject()->WorldRect();
        EXPECT_NEAR(item.worldRect.x, want.x, 1e-3);
        EXPECT_NEAR(item.worldRect.y, want.y, 1e-3);
        EXPECT_NEAR(item.worldRect.width, want.width, 1e-3);
        EXPECT_NEAR(item.worldRect.height, want.height, 1e-3);
    }
}

TEST_F(RenderTest, SavePngWritesTheLastFrame)
{
    SceneRenderer::clearColor = {0, 0, 1, 1};
    Box(canvas, {0, 0, 50, 100}, {1, 0, 0, 1});
    Draw();
    auto path = std::filesystem::temp_directory_path() / "render_test_frame.png";
    ASSERT_TRUE(renderer->SavePng(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = ImageData::Decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 100);
    const auto& p = image->Pixels();
    // Row 50, column 10, channel 0 is red; the next line takes column 90, channel 2, which is
    // blue. The two columns lie on either side of the edge at 50.
    EXPECT_EQ(p[(50 * 100 + 10) * 4 + 0], 255); // red half
    EXPECT_EQ(p[(50 * 100 + 90) * 4 + 2], 255); // blue half
    std::filesystem::remove(path);
}

} // namespace

// A software window (offscreen driver): what reaches the window system.
class SoftwareWindowTest : public ::testing::Test {
protected:
    // The setup is here and not in a constructor because the ASSERT macros return from the
    // function, which a constructor does not allow.
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The hint has to be set before ForWindow creates the renderer, as SDL reads it at that
        // moment.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        renderer = SdlRenderer::ForWindow(window);
        ASSERT_TRUE(renderer && renderer->IsSoftware());
        engine.SetScreenSize({float(width), float(height)});
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {float(width), float(height)};
        canvas->GetComponent<Canvas>()->Refit();
    }
    // The renderer goes before the window it draws to, and the window before the video subsystem.
    // This also runs after a failed SetUp, so the window may still be null.
    void TearDown() override
    {
        renderer.reset();
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Image* Box(Rect r, Color color)
    {
        GameObject* o = engine.CreateObject("box", canvas);
        o->SetAnchors({0, 0}, {0, 0});
        o->SetPivot({0, 0});
        o->SetSizeDelta(r.Size());
        o->SetAnchoredPosition(r.Min());
        auto* image = o->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // The window's pixels as the window system was handed them.
    std::vector<uint8_t> Shown()
    {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        // Copies whole rows, padding included, so callers find a pixel through the pitch and can
        // keep the bytes while later frames overwrite the surface.
        return {p, p + static_cast<size_t>(s->pitch) * s->h};
    }
    void Draw()
    {
        engine.Step(1.0 / 60);
        engine.Render(*renderer);
    }

    // Members rather than constants, so that a derived fixture can change them in its constructor,
    // which runs before SetUp makes the window.
    int width = 120, height = 100;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    Engine engine;
    GameObject* canvas = nullptr;
};

TEST_F(SoftwareWindowTest, AFrameThatRedrawsOneRegionShowsOnlyThatRectangleAndTheSamePictureAsAFullFrame)
{
    SceneRenderer::clearColor = {0, 0, 0, 1};
    Box({0, 0, 120, 100}, {0.2f, 0.5f, 0.2f, 1});
    // Texts: one far from every change, and one whose glyphs run out of its narrow
    // rectangle across the boxes that change.
    auto label = [&](Rect r, const char* words, TextAnchor alignment) {
        GameObject* o = engine.CreateObject("label", canvas);
        o->SetAnchors({0, 0}, {0, 0});
        o->SetPivot({0, 0});
        o->SetSizeDelta(r.Size());
        o->SetAnchoredPosition(r.Min());
        auto* text = o->AddComponent<Text>();
        text->SetColor({1, 1, 1, 1});
        text->SetFontSize(14);
        text->SetAlignment(alignment);
        // Without overflow the glyphs would be held to their narrow rectangles and would not cross
        // the boxes. With it, a redraw must take in text whose rectangle lies outside the changed
        // region.
        text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
        text->SetText(words);
    };
    label({0, 80, 40, 18}, "12:34", TextAnchor::MiddleLeft);
    label({20, 72, 8, 16}, "WWWWWWWWWW", TextAnchor::MiddleLeft);
    label({0, 36, 4, 16}, "MMMMMMMMMM", TextAnchor::MiddleLeft);
    struct Case {
        const char* what;
        Rect box; // from the bottom-left corner
        Color from, to;
    };
    // The last box has fractional edges, so its border pixels are only partly covered and the
    // redrawn rectangle must still include them.
    const Case cases[] = {
        {"a glow fading near the top right", {90, 70, 20, 20}, {1, 1, 0, 0.1f}, {1, 1, 0, 0.9f}},
        {"a colour change at the bottom left", {0, 0, 30, 12}, {1, 0, 0, 1}, {0, 0, 1, 1}},
        {"a half-transparent box across the middle", {40.5f, 30.25f, 33, 21}, {1, 1, 1, 0.3f}, {0, 0, 0, 0.6f}},
    };
    Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* box = Box(c.box, c.from);
        Draw();
        EXPECT_TRUE(renderer->LastPresentedArea()) << "a new object redraws only where it lands";
        std::vector<uint8_t> before = Shown();
        box->SetColor(c.to);
        Draw();
        std::optional<Rect> area = renderer->LastPresentedArea();
        ASSERT_TRUE(area);
        // Sets a ceiling of half the window, 6000 of 12000 pixels. Redrawing nearly everything
        // would meet the other checks but not this one.
        EXPECT_LT(area->width * area->height, 120 * 100 / 2);
        std::vector<uint8_t> regionFrame = Shown();
        // Every changed pixel lies inside the rectangle handed on.
        SDL_Surface* s = SDL_GetWindowSurface(window);
        int changedOutside = 0, changed = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                size_t i = static_cast<size_t>(y) * s->pitch + x * 4;
                if (std::equal(&before[i], &before[i] + 4, &regionFrame[i]))
                    continue;
                ++changed;
                bool inside = x >= area->x && x < area->x + area->width && y >= area->y && y < area->y + area->height;
                changedOutside += !inside;
            }
        // Makes sure that the colour change was visible at all; otherwise the next check would
        // pass without testing anything.
        EXPECT_GT(changed, 0);
        EXPECT_EQ(changedOutside, 0);
        engine.MarkFullRedraw();
        Draw();
        // No area means that the whole window was handed on, so the comparison below is between a
        // partial frame and a truly full one.
        EXPECT_FALSE(renderer->LastPresentedArea());
        EXPECT_TRUE(Shown() == regionFrame) << "the full frame draws the same picture";
        // Hidden without drawing, so the next case's first frame has to clear this box's pixels
        // and draw the new box at once.
        box->gameObject()->SetActive(false);
    }
}

namespace {

// A card-sized picture with a different colour in every texel, so a texel drawn
// one place off shows.
std::shared_ptr<Texture> PatternTexture(int w, int h, int seed)
{
    // For a 30 x 42 card the red steps by 8 a column and the green by 6 a row without repeating,
    // so each texel is unique. The seed makes the cards differ from each other.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.insert(pixels.end(), {uint8_t(x * 8 + seed), uint8_t(y * 6), uint8_t((x ^ y) * 16 + seed), 255});
    return std::make_shared<Texture>(w, h, std::move(pixels), "pattern");
}

} // namespace

// Frames drawn by what changed, against a full redraw of the same tree: a small
// table of piles with cards, a clock text, and the changes a game makes.
class PartialRedrawTest : public SoftwareWindowTest {
protected:
    // Cards as small beside the screen as the table's.
    PartialRedrawTest() { width = 240, height = 200; }
    // Places an object by its bottom-left corner, relative to the parent's corner, so cards move
    // along with their pile.
    GameObject* Node(GameObject* parent, const char* name, Rect r)
    {
        GameObject* o = engine.CreateObject(name, parent);
        o->SetAnchors({0, 0}, {0, 0});
        o->SetPivot({0, 0});
        o->SetSizeDelta(r.Size());
        o->SetAnchoredPosition(r.Min());
        return o;
    }
    Image* Card(GameObject* pile, float y, int seed)
    {
        // Drawn smaller than its picture, as the table's cards are.
        auto* image = Node(pile, "card", {0, y, 21, 29.4f})->AddComponent<Image>();
        // The 30 x 42 picture goes into 21 x 29.4, which is 0.7 both ways, so it has to be
        // filtered but keeps its proportions.
        image->SetSprite(Sprite::Whole(PatternTexture(30, 42, seed), "card"));
        return image;
    }
    void Build()
    {
        SceneRenderer::clearColor = {0, 0, 0, 1};
        Box({0, 0, float(width), float(height)}, {0.1f, 0.4f, 0.2f, 1});
        left = Node(canvas, "left", {6, 40, 21, 50});
        right = Node(canvas, "right", {60, 40, 21, 50});
        // The cards stand at heights 14, 7 and 0 and each lies over the one before: cards[0] is at
        // the bottom of the pile and cards[2] on top. The card of the right pile becomes cards[3].
        for (int i = 0; i < 3; ++i)
            cards.push_back(Card(left, 14.0f - 7 * i, 40 * i));
        cards.push_back(Card(right, 14, 200));
        GameObject* label = Node(canvas, "clock", {84, 4, 30, 14});
        clock = label->AddComponent<Text>();
        clock->SetColor({1, 1, 1, 1});
        clock->SetFontSize(11);
        clock->SetText("0:09");
        // This first frame is the picture that the tests' later changes are measured against.
        Draw();
    }
    // A popup on a canvas of its own above the table: a dimmed veil and a panel with a text.
    GameObject* Popup(Rect r)
    {
        GameObject* popup = Node(canvas, "popup", r);
        auto* layer = popup->AddComponent<Canvas>();
        // With a sorting order of its own the popup is drawn above the table whatever its place
        // among the canvas's children.
        layer->overrideSorting = true;
        layer->sortingOrder = 10;
        popup->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
        popup->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
        // Inset by 4 on each side: a popup of 50 x 36 has a panel of 42 x 28, with the veil
        // showing around it.
        GameObject* panel = Node(popup, "panel", {4, 4, r.width - 8, r.height - 8});
        panel->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.8f, 1});
        auto* words = Node(panel, "title", {0, 0, r.width - 8, r.height - 8})->AddComponent<Text>();
        words->SetColor({0, 0, 0, 1});
        words->SetFontSize(10);
        words->SetText("Win!");
        return popup;
    }
    // Draws and then ends the engine's frame, so that a change made afterwards belongs to the next
    // one.
    void Settle()
    {
        Draw();
        engine.EndFrame();
    }

    GameObject* left = nullptr;
    GameObject* right = nullptr;
    std::vector<Image*> cards;
    Text* clock = nullptr;
};

TEST_F(PartialRedrawTest, EachChangeRedrawsOnlyItsRectanglesAndTheSamePictureAsAFullFrame)
{
    Build();
    // Set by the case that opens the popup and used by the two after it, so these cases must keep
    // their order.
    GameObject* popup = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run on one tree, each starting from what the last one left behind. A case put in
    // between changes the starting picture of those that follow.
    const Case cases[] = {
        {"the bottom card raised above the ones it lies under, without moving",
         [&] { cards[0]->gameObject()->SetAsLastSibling(); }},
        {"the top card moving part of a pixel",
         [&] {
             cards[2]->gameObject()->SetAnchoredPosition({3.5f, -2.25f});
         }},
        {"the card moving on over the other pile",
         [&] {
             // The pile starts at 6, so the card now spans 53.25 to 74.25 and lies partly over the
             // right pile at 60 to 81. Both the place it left and the place it reached must be
             // redrawn.
             cards[2]->gameObject()->SetAnchoredPosition({47.25f, 6.5f});
         }},
        {"a card leaving its pile for the other",
         [&] {
             GameObject* card = cards[1]->gameObject();
             // The position is set after the move because it is relative to the parent: the same
             // numbers under the old pile would be another place.
             card->SetParent(right, false);
             card->SetAnchoredPosition({0, 4});
         }},
        {"a card turning in flight", [&] { cards[3]->gameObject()->SetLocalRotation(17); }},
        {"a mark appearing over the turned card's corner",
         [&] {
             Node(canvas, "mark", {58, 36, 8, 8})->AddComponent<Image>()->SetColor({1, 1, 0, 0.5f});
         }},
        {"a card mirrored, which is filtered afresh each time",
         [&] {
             cards[0]->gameObject()->SetLocalScale({-1, 1});
         }},
        {"a mark appearing over the mirrored card's edge",
         [&] {
             // The card's pivot is its left edge at 6, so mirrored it reaches from -15 to 6. The
             // mark, from 2 to 8, lies across that edge.
             Node(canvas, "mark", {2, 60, 6, 6})->AddComponent<Image>()->SetColor({0, 1, 1, 0.5f});
         }},
        {"a card turned face down",
         [&] {
             cards[3]->SetSprite(Sprite::Whole(SolidTexture(30, 42, {20, 40, 200, 255})));
         }},
        {"the clock's text growing", [&] { clock->SetText("10:10"); }},
        {"a pile fading", [&] { left->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"a popup opening",
         [&] {
             popup = Popup({30, 20, 50, 36});
         }},
        {"the popup's text changing", [&] { popup->GetComponentInChildren<Text>()->SetText("Lost"); }},
        {"the popup closing",
         [&] {
             engine.Destroy(popup);
             engine.EndFrame();
         }},
        {"a card removed",
         [&] {
             // From here on cards[3] is gone, so no later case may use it.
             engine.Destroy(cards[3]->gameObject());
             engine.EndFrame();
         }},
        {"a hidden pile", [&] { right->SetActive(false); }},
    };
    SDL_Surface* s = SDL_GetWindowSurface(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For every case but the first this is the full frame that ended the previous one, so
        // differences come from the change alone.
        std::vector<uint8_t> before = Shown();
        c.change();
        Settle();
        // Copied now, because the full redraw further down replaces the renderer's list.
        const std::vector<Rect> rects = renderer->LastPresentedRects();
        ASSERT_FALSE(rects.empty()) << "drawn in parts";
        std::vector<uint8_t> partial = Shown();
        int changed = 0, changedOutside = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                size_t i = static_cast<size_t>(y) * s->pitch + x * 4;
                if (std::equal(&before[i], &before[i] + 4, &partial[i]))
                    continue;
                ++changed;
                // A changed pixel is an error only when none of the rectangles holds it. The right
                // and bottom edges are exclusive, so touching rectangles share no pixel.
                changedOutside += std::none_of(rects.begin(), rects.end(), [&](const Rect& r) {
                    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                });
            }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(changedOutside, 0);
        engine.MarkFullRedraw();
        Settle();
        // A full redraw leaves the list empty. If the frame were drawn in parts again, the
        // comparison would only set one partial drawing against another.
        ASSERT_TRUE(renderer->LastPresentedRects().empty());
        std::vector<uint8_t> full = Shown();
        int differing = 0;
        // Padding at the row ends is compared as well, which does no harm as both copies come from
        // the same surface.
        for (size_t i = 0; i < full.size(); i += 4)
            differing += !std::equal(&full[i], &full[i] + 4, &partial[i]);
        EXPECT_EQ(differing, 0) << "pixels where the frame drawn in parts differs from a full frame";
    }
}

TEST_F(PartialRedrawTest, AFrameWhereNothingLooksDifferentHandsNothingOn)
{
    Build();
    std::vector<uint8_t> before = Shown();
    // Moved and put back, a colour set to itself: the tree was touched, nothing shows.
    cards[0]->gameObject()->SetAnchoredPosition({5, 5});
    // This is the place Build gave the first card, so the tree ends up as it was drawn.
    cards[0]->gameObject()->SetAnchoredPosition({0, 14});
    cards[1]->SetColor(cards[1]->GetColor());
    engine.MarkDirty();
    Settle();
    // An empty list also follows a full redraw, so this check needs the next one, which shows that
    // the picture stayed as it was.
    EXPECT_TRUE(renderer->LastPresentedRects().empty());
    EXPECT_TRUE(Shown() == before);
}

TEST_F(PartialRedrawTest, ChangesOverMostOfTheScreenOrANewSizeRedrawTheWholeWindow)
{
    Build();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a popup over the whole table",
         [&] {
             Popup({0, 0, float(width), float(height)});
         }},
        {"the table's colour",
         [&] {
             // The first child of the canvas is the background that Build makes before anything
             // else.
             canvas->Child(0)->GetComponent<Image>()->SetColor({0.3f, 0.1f, 0.1f, 1});
         }},
        {"a new screen size",
         [&] {
             engine.SetScreenSize({float(width + 1), float(height)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Settle();
        EXPECT_FALSE(renderer->LastPresentedArea());
        // Undoes the size case and changes nothing in the others. The frame after it settles the
        // tree, so that the small change below is judged on its own.
        engine.SetScreenSize({float(width), float(height)});
        Settle();
        // The next small change goes back to parts.
        cards[0]->SetColor({1, cards[0]->GetColor().g * 0.5f, 0.5f, 1});
        // Green is halved once more in each case, so the card really looks different every time. A
        // repeated colour would leave nothing to hand on, and the check below would fail.
        Settle();
        EXPECT_TRUE(renderer->LastPresentedArea());
    }
}

TEST_F(PartialRedrawTest, APictureDrawnAgainAtOneSizeComesFromAKeptScaledCopyWithTheSamePixels)
{
    Build(); // the cards' first drawing, filtered straight from their pictures
    std::vector<uint8_t> straight = Shown();
    // Only the growth counts, since the total already includes what building the table uploaded.
    int64_t uploaded = SdlRenderer::UploadedBytes();
    engine.MarkFullRedraw();
    Settle();
    EXPECT_GT(SdlRenderer::UploadedBytes(), uploaded) << "the second drawing at that size keeps scaled copies";
    EXPECT_TRUE(Shown() == straight);
    // The frame before made the copies while drawing; this one can draw from copies that already
    // exist, and must give the same pixels.
    engine.MarkFullRedraw();
    Settle();
    EXPECT_TRUE(Shown() == straight);

    // New pixels in the same picture: no copy of the old ones is shown.
    std::shared_ptr<Texture> texture = cards[3]->GetSprite()->texture;
    std::vector<uint8_t> pixels = texture->Pixels();
    // Only the red byte of each pixel is inverted. The picture keeps its size, so a kept copy
    // recognised by size alone would wrongly still match.
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = 255 - pixels[i];
    texture->SetPixels(texture->Width(), texture->Height(), std::move(pixels));
    engine.MarkDirty();
    Settle();
    std::vector<uint8_t> changed = Shown();
    EXPECT_FALSE(changed == straight);
    // Draws the changed picture a second time at its size, when a scaled copy of the new pixels
    // may be used, and expects no difference from the first.
    engine.MarkFullRedraw();
    Settle();
    EXPECT_TRUE(Shown() == changed);
}
