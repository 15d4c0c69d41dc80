#include "engine/media/ImageData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

using engine::ImageData;
using Pixel = ImageData::Pixel;

ImageData Pattern(int width, int height)
{
    ImageData image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, {static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53),
                                  static_cast<uint8_t>((x + y) * 11), static_cast<uint8_t>(255 - x * 20 - y)});
    return image;
}

TEST(ImageData, PngRoundTripIsExact)
{
    ImageData image = Pattern(7, 5);
    image.SetPixel(0, 0, {10, 20, 30, 0});
    auto png = image.EncodePng();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    auto decoded = ImageData::Decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 7);
    EXPECT_EQ(decoded->Height(), 5);
    EXPECT_EQ(decoded->GetPixel(0, 0), (Pixel{10, 20, 30, 0})) << "colour under zero alpha is kept";
    EXPECT_EQ(decoded->GetPixel(6, 4), image.GetPixel(6, 4)) << "row 0 is the top";
    EXPECT_TRUE(*decoded == image);
}

TEST(ImageData, JpegRoundTripIsClose)
{
    ImageData image(32, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            image.SetPixel(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 10), 128, 255});
    auto good = image.EncodeJpeg(95);
    auto poor = image.EncodeJpeg(5);
    ASSERT_FALSE(good.empty());
    EXPECT_EQ(good[0], 0xFF);
    EXPECT_EQ(good[1], 0xD8);
    EXPECT_LT(poor.size(), good.size());

    auto decoded = ImageData::Decode(good);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Width(), 32);
    ASSERT_EQ(decoded->Height(), 24);
    int worst = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            Pixel a = image.GetPixel(x, y);
            Pixel b = decoded->GetPixel(x, y);
            EXPECT_EQ(b.a, 255);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 12);
}

TEST(ImageData, DecodeRefusesWhatIsNotAWholePngOrJpeg)
{
    auto png = Pattern(16, 16).EncodePng();
    auto jpeg = Pattern(16, 16).EncodeJpeg(80);
    std::mt19937 random(7);
    std::vector<uint8_t> noise(2000);
    for (auto& b : noise)
        b = static_cast<uint8_t>(random());

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"noise", noise},
        {"png signature then noise", [&] {
             std::vector<uint8_t> v(png.begin(), png.begin() + 8);
             v.insert(v.end(), noise.begin(), noise.end());
             return v;
         }()},
        {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"jpeg start then noise", [&] {
             std::vector<uint8_t> v = {0xFF, 0xD8, 0xFF, 0xE0};
             v.insert(v.end(), noise.begin(), noise.end());
             return v;
         }()},
        {"bmp", {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
                 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ImageData::Decode(c.bytes)) << c.name;
    ASSERT_TRUE(ImageData::Decode(jpeg)) << "the untouched files still decode";
    ASSERT_TRUE(ImageData::Decode(png));
}

TEST(ImageData, DownscaleAveragesBlocks)
{
    // 2x2 blocks of four colours shrink to one pixel each.
    const Pixel colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    ImageData blocks(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            blocks.SetPixel(x, y, colours[(y / 2) * 2 + x / 2]);
    ImageData small = blocks.Scaled(2, 2);
    ASSERT_EQ(small.Width(), 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(small.GetPixel(i % 2, i / 2), colours[i]) << i;

    // A one-pixel checkerboard becomes an even grey, not a sample of one colour.
    ImageData checker(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.SetPixel(x, y, (x + y) % 2 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255});
    ImageData grey = checker.Scaled(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            Pixel p = grey.GetPixel(x, y);
            EXPECT_NEAR(p.r, 128, 20) << x << "," << y;
            EXPECT_EQ(p.a, 255);
        }

    // 3 -> 2 columns: the middle source column is split between both outputs.
    ImageData row(3, 1);
    row.SetPixel(0, 0, {0, 0, 0, 255});
    row.SetPixel(1, 0, {90, 0, 0, 255});
    row.SetPixel(2, 0, {240, 0, 0, 255});
    ImageData two = row.Scaled(2, 1);
    EXPECT_EQ(two.GetPixel(0, 0).r, 30);
    EXPECT_EQ(two.GetPixel(1, 0).r, 190);
}

TEST(ImageData, ScalingWeighsColourByAlpha)
{
    ImageData edge(2, 1);
    edge.SetPixel(0, 0, {0, 0, 0, 0});
    edge.SetPixel(1, 0, {200, 100, 50, 255});
    Pixel p = edge.Scaled(1, 1).GetPixel(0, 0);
    EXPECT_EQ(p, (Pixel{200, 100, 50, 128}));
}

TEST(ImageData, UpscaleInterpolates)
{
    ImageData row(2, 1);
    row.SetPixel(0, 0, {0, 0, 0, 255});
    row.SetPixel(1, 0, {200, 0, 0, 255});
    ImageData wide = row.Scaled(4, 1);
    std::vector<int> reds;
    for (int x = 0; x < 4; ++x)
        reds.push_back(wide.GetPixel(x, 0).r);
    EXPECT_EQ(reds, (std::vector<int>{0, 50, 150, 200}));
    EXPECT_TRUE(row.Scaled(2, 1) == row);
    EXPECT_TRUE(row.Scaled(0, 5).Empty());
}

TEST(ImageData, CropClipsToTheImage)
{
    ImageData image = Pattern(6, 4);
    ImageData inside = image.Cropped(1, 2, 3, 2);
    ASSERT_EQ(inside.Width(), 3);
    ASSERT_EQ(inside.Height(), 2);
    EXPECT_EQ(inside.GetPixel(0, 0), image.GetPixel(1, 2));
    EXPECT_EQ(inside.GetPixel(2, 1), image.GetPixel(3, 3));

    ImageData overhang = image.Cropped(-2, 3, 5, 10);
    EXPECT_EQ(overhang.Width(), 3);
    EXPECT_EQ(overhang.Height(), 1);
    EXPECT_EQ(overhang.GetPixel(0, 0), image.GetPixel(0, 3));

    EXPECT_TRUE(image.Cropped(6, 0, 2, 2).Empty());
    EXPECT_TRUE(image.Cropped(0, 0, -1, 2).Empty());
}

TEST(ImageData, PixelAccessOutsideIsHarmless)
{
    ImageData image(2, 2, Pixel{1, 2, 3, 4});
    image.SetPixel(2, 0, {9, 9, 9, 9});
    image.SetPixel(-1, -1, {9, 9, 9, 9});
    EXPECT_EQ(image.GetPixel(5, 5), Pixel{});
    EXPECT_EQ(image.GetPixel(1, 1), (Pixel{1, 2, 3, 4}));
    EXPECT_TRUE(ImageData(3, 3, std::vector<uint8_t>(10)).Empty()) << "wrong byte count";
    EXPECT_TRUE(ImageData().EncodePng().empty());
}

} // namespace
