/*
 * Checks decoding, shrinking, cutting and copying of textures pixel by pixel. The test images
 * encode each pixel's own position in its colour, so a wrong pixel in a result shows where it was
 * taken from. Pixels are stored from the top row down, while the coordinates used here count from
 * the bottom-left; Coordinates and At both do that flip, and the expected values rely on it.
 * Sprite rectangles, in contrast, count from the top.
 */
#include "framework/CorvaneSprites/SpriteExtension.h"

#include "engine/core/Log.h"
#include "engine/media/ImageData.h"

#include <gtest/gtest.h>

#include <vector>

using Corvane::CorvaneSprites::SpriteExtension;

namespace {

struct Px {
    uint8_t r, g, b, a;
    bool operator==(const Px&) const = default;
};

// Lets a failed comparison print readable values; without the int casts the bytes would come out
// as characters.
std::ostream& operator<<(std::ostream& out, const Px& p)
{
    return out << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

// Each pixel names its own position counted from the bottom-left:
// r = i, g = j (both below 256 here), b = 7, alpha 200.
std::shared_ptr<engine::Texture> Coordinates(int w, int h)
{
    std::vector<uint8_t> rgba;
    for (int row = 0; row < h; ++row)
        for (int i = 0; i < w; ++i)
            rgba.insert(rgba.end(), {uint8_t(i), uint8_t(h - 1 - row), 7, 200});
    return std::make_shared<engine::Texture>(w, h, std::move(rgba));
}

// Pixel (i, j) from the bottom-left.
Px At(const std::shared_ptr<engine::Texture>& t, int i, int j)
{
    // Turns j into a stored row and then into a byte offset. In a 4 x 3 image, (1, 0) is row 2,
    // pixel 2 * 4 + 1 = 9, byte 36.
    const uint8_t* p = &t->Pixels()[((t->Height() - 1 - j) * t->Width() + i) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The value Coordinates gives pixel (i, j), for use as the expected result.
Px Source(int i, int j) { return {uint8_t(i), uint8_t(j), 7, 200}; }

constexpr Px kWhite{255, 255, 255, 255};
constexpr Px kClear{0, 0, 0, 0};

} // namespace

TEST(CorvaneSpriteExtensionTest, DecodesPictureBytesAndHandlesBadOnes)
{
    // One colour throughout, so this checks size and colour but not orientation.
    engine::ImageData image(3, 2, engine::ImageData::Pixel{10, 20, 30, 255});
    auto png = image.EncodePng();

    auto texture = SpriteExtension::ToTexture2D(png);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(At(texture, 2, 1), (Px{10, 20, 30, 255}));
    auto sprite = SpriteExtension::ToSprite(png);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 3, 2}));
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));

    engine::SetLogToStderr(false);
    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    // The same bad bytes give null here but a 2 x 2 placeholder from ToTexture2D.
    EXPECT_EQ(SpriteExtension::ToTextureWithEmpty(junk), nullptr);
    auto placeholder = SpriteExtension::ToTexture2D(junk);
    // Logging is switched back on before the next ASSERT, which would leave the test on failure
    // and keep it off for later tests.
    engine::SetLogToStderr(true);
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->Width(), 2);
    EXPECT_EQ(placeholder->Height(), 2);
    EXPECT_EQ(SpriteExtension::ToSprite(std::shared_ptr<engine::Texture>()), nullptr);
}

TEST(CorvaneSpriteExtensionTest, ThumbnailsSampleEveryStepFromTheBottomLeft)
{
    // 5 x 7 by a scale of 2: 2 x 3, steps 2 and 2; the sampled rows are
    // counted from the bottom, so the top row of the source is left out.
    auto source = Coordinates(5, 7);
    auto small = SpriteExtension::GetThumbnails(source, 2);
    ASSERT_TRUE(small);
    ASSERT_EQ(small->Width(), 2);
    ASSERT_EQ(small->Height(), 3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(At(small, i, j), Source(2 * i, 2 * j)) << i << "," << j;

    // Uneven steps: 7 rows to 2 gives a step of 3 from the bottom.
    auto two = SpriteExtension::GetThumbnails(source, 5, 2);
    EXPECT_EQ(At(two, 4, 0), Source(4, 0));
    EXPECT_EQ(At(two, 4, 1), Source(4, 3));
}

TEST(CorvaneSpriteExtensionTest, ThumbnailsNeverGrowTheSource)
{
    auto source = Coordinates(4, 3);
    // The wanted size is capped at 4 x 3, which makes both steps 1. The result is an exact copy,
    // yet a texture of its own and not the source handed back.
    auto same = SpriteExtension::GetThumbnails(source, 40, 30);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->Width(), 4);
    EXPECT_EQ(same->Height(), 3);
    EXPECT_EQ(same->Pixels(), source->Pixels());
    EXPECT_NE(same, source);

    // A scale of 0 gives null and never becomes a divisor.
    EXPECT_EQ(SpriteExtension::GetThumbnails(source, 0), nullptr);
    auto tiny = SpriteExtension::GetThumbnails(source, 10);
    ASSERT_TRUE(tiny);
    // 4 / 10 and 3 / 10 are both 0 in whole numbers, so each side is raised to 1.
    EXPECT_EQ(tiny->Width(), 1);
    EXPECT_EQ(tiny->Height(), 1);
}

TEST(CorvaneSpriteExtensionTest, ThumbnailOfAPictureUsesOnlyItsRectangle)
{
    auto sheet = Coordinates(6, 4);
    auto picture = std::make_shared<engine::Sprite>();
    picture->texture = sheet;
    picture->rect = {2, 0, 4, 2}; // the top-right quarter-ish: columns 2..5, the top two rows
    auto small = SpriteExtension::GetThumbnails(picture, 2);
    ASSERT_TRUE(small);
    ASSERT_TRUE(small->texture);
    EXPECT_EQ(small->rect, (engine::Rect{0, 0, 2, 1}));
    // The rectangle's y of 0 is the top, so in a sheet 4 high it covers rows 2 and 3 from the
    // bottom. Sampling starts at its bottom-left, (2, 2), and the step of 2 leads to (4, 2).
    EXPECT_EQ(At(small->texture, 0, 0), Source(2, 2));
    EXPECT_EQ(At(small->texture, 1, 0), Source(4, 2));
}

TEST(CorvaneSpriteExtensionTest, CutTakesAWholeFactorAroundTheCentre)
{
    // The worked case: 1000 x 1000 to 130 x 190 has factors 7 and 5, so 5,
    // covering 650 x 950 source pixels from (175, 25).
    constexpr int kSide = 1000;
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int row = 0; row < kSide; ++row)
        for (int i = 0; i < kSide; ++i) {
            int j = kSide - 1 - row;
            uint8_t* p = &rgba[(row * kSide + i) * 4];
            p[0] = uint8_t(i & 255);
            p[1] = uint8_t(j & 255);
            // Positions up to 999 do not fit in one byte, so blue holds the upper bits of both: i
            // in the low half, j in the high half. For i = 820, red is 52 and the low half is 3,
            // as 3 * 256 + 52 = 820.
            p[2] = uint8_t((i >> 8) | ((j >> 8) << 4));
            p[3] = 255;
        }
    auto source = std::make_shared<engine::Texture>(kSide, kSide, std::move(rgba));
    auto cut = SpriteExtension::GetCut(source, 130, 190);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->Width(), 130);
    ASSERT_EQ(cut->Height(), 190);
    // Asserts that target pixel (ti, tj) was copied from source pixel (si, sj), packing the colour
    // as above.
    auto expect = [&](int ti, int tj, int si, int sj) {
        Px want{uint8_t(si & 255), uint8_t(sj & 255), uint8_t((si >> 8) | ((sj >> 8) << 4)), 255};
        EXPECT_EQ(At(cut, ti, tj), want) << ti << "," << tj;
    };
    expect(0, 0, 175, 25);
    // The far corner reads (820, 970). A factor of 7 or a different offset would miss it, even if
    // the first corner happened to match.
    expect(129, 189, 175 + 5 * 129, 25 + 5 * 189);
    expect(10, 100, 175 + 50, 25 + 500);
}

TEST(CorvaneSpriteExtensionTest, CutOfASmallSourceCentresItOnWhite)
{
    // 2 x 2 into 4 x 4: factor 1, offsets -1, so the source lands at (1, 1).
    auto cut = SpriteExtension::GetCut(Coordinates(2, 2), 4, 4);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Width(), 4);
    EXPECT_EQ(cut->Height(), 4);
    // Target (0, 0) maps to source (-1, -1), which lies outside and is filled with white; (3, 3)
    // maps to (2, 2), outside on the other side.
    EXPECT_EQ(At(cut, 0, 0), kWhite);
    EXPECT_EQ(At(cut, 1, 1), Source(0, 0));
    EXPECT_EQ(At(cut, 2, 2), Source(1, 1));
    EXPECT_EQ(At(cut, 3, 3), kWhite);
    // A target without width gives null, not an empty texture.
    EXPECT_EQ(SpriteExtension::GetCut(Coordinates(2, 2), 0, 4), nullptr);

    // A factor below 2 is taken as 1: 3 x 3 to 2 x 2 crops from (0, 0).
    auto crop = SpriteExtension::GetCut(Coordinates(3, 3), 2, 2);
    EXPECT_EQ(At(crop, 0, 0), Source(0, 0));
    EXPECT_EQ(At(crop, 1, 1), Source(1, 1));
}

TEST(CorvaneSpriteExtensionTest, WriteToCentresTheSourceOpaqueAndClipsIt)
{
    // All zero at the start, so a pixel that WriteTo leaves alone still equals kClear.
    auto dest = std::make_shared<engine::Texture>(4, 3, std::vector<uint8_t>(4 * 3 * 4, 0));
    uint64_t version = dest->Version();
    // The destination is changed in place and returned. Its version must rise, as that is how a
    // change of pixels can be noticed while the pointer stays the same.
    auto result = SpriteExtension::WriteTo(Coordinates(2, 1), dest);
    EXPECT_EQ(result, dest);
    EXPECT_GT(dest->Version(), version);
    // Offsets (4 - 2) / 2 = 1 and (3 - 1) / 2 = 1 from the bottom-left.
    EXPECT_EQ(At(dest, 1, 1), (Px{0, 0, 7, 255}));
    // The source has alpha 200, but the copy is written with 255.
    EXPECT_EQ(At(dest, 2, 1), (Px{1, 0, 7, 255}));
    EXPECT_EQ(At(dest, 0, 1), kClear);
    EXPECT_EQ(At(dest, 1, 2), kClear);
    EXPECT_EQ(At(dest, 1, 0), kClear);

    // A larger source: offsets truncate towards zero ((2 - 3) / 2 = 0), the rest is cut off.
    auto small = std::make_shared<engine::Texture>(2, 2, std::vector<uint8_t>(2 * 2 * 4, 0));
    SpriteExtension::WriteTo(Coordinates(3, 3), small);
    EXPECT_EQ(At(small, 0, 0), (Px{0, 0, 7, 255}));
    // Rounding down would give an offset of -1 and put source (2, 2) here.
    EXPECT_EQ(At(small, 1, 1), (Px{1, 1, 7, 255}));
}
