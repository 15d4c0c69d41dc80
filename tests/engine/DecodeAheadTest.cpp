/*
 * Starts picture decodes ahead of time and checks that a later request for the same bytes picks up
 * the finished result exactly once. Pictures are matched by their bytes and reduction, while
 * labels only stop the same start from happening twice. This state is static and shared by all
 * tests, so the fixture clears it before and after each one. The last test goes through the
 * template loader, which must find the pictures that a template and its nested templates show.
 */
#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/ImageData.h"
#include "engine/media/JpegReduced.h"
#include "engine/template/TemplateLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using engine::DecodeAhead;
using engine::ImageData;

// The seed goes into red and blue, so pictures with different seeds differ in pixels and in
// encoded bytes. Values wrap at 256: x = 29 with seed 1 gives 262, stored as 6.
ImageData Pattern(int width, int height, uint8_t seed)
{
    ImageData image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, {static_cast<uint8_t>(x * 9 + seed), static_cast<uint8_t>(y * 13), seed, 255});
    return image;
}

class DecodeAheadTest : public ::testing::Test {
protected:
    DecodeAheadTest() { DecodeAhead::Forget(); }
    ~DecodeAheadTest() override { DecodeAhead::Forget(); }
};

TEST_F(DecodeAheadTest, ADecodeOfEqualBytesTakesThePictureOnceAndOtherBytesDecodeAsAlways)
{
    const auto first = Pattern(40, 30, 1).EncodePng();
    const auto second = Pattern(40, 30, 2).EncodePng();
    DecodeAhead::Start("first", first);

    // Runs while "first" is waiting and must neither return that picture nor use it up.
    auto other = ImageData::Decode(second);
    ASSERT_TRUE(other);
    EXPECT_TRUE(*other == Pattern(40, 30, 2)) << "bytes nobody started decode as always";

    // A copy of the bytes, as a second read of the same file gives.
    const std::vector<uint8_t> again(first.begin(), first.end());
    // The result has two layers: the outer one says whether these bytes were decoded ahead, the
    // inner one whether that decode succeeded.
    auto taken = DecodeAhead::Take(again);
    ASSERT_TRUE(taken) << "equal bytes find the picture decoded ahead";
    ASSERT_TRUE(*taken);
    EXPECT_TRUE(**taken == Pattern(40, 30, 1));
    EXPECT_FALSE(DecodeAhead::Take(first)) << "a picture is taken once";
    EXPECT_TRUE(ImageData::Decode(first)) << "and then decodes as always";
}

TEST_F(DecodeAheadTest, DamagedBytesDecodedAheadStayRefused)
{
    auto png = Pattern(16, 16, 3).EncodePng();
    std::vector<uint8_t> damaged(png.begin(), png.end());
    // PNG chunks carry checksums, so a single flipped bit is enough for the decoder to refuse the
    // file.
    damaged[damaged.size() / 2] ^= 0x10;
    DecodeAhead::Start("damaged", damaged);
    auto taken = DecodeAhead::Take(damaged);
    ASSERT_TRUE(taken) << "it was decoded ahead";
    EXPECT_FALSE(*taken) << "and refused there, as a decode here refuses it";
    // A new label is needed, because "damaged" has already been started and would be ignored until
    // Forget.
    DecodeAhead::Start("damaged again", damaged);
    EXPECT_FALSE(ImageData::Decode(damaged));
}

TEST_F(DecodeAheadTest, AReducedDecodeIsTakenOnlyAtItsOwnReduction)
{
    const auto jpeg = Pattern(64, 48, 4).EncodeJpeg(90);
    // Only the half-size picture is prepared: 64 pixels wide becomes 32. The whole decode below
    // must pass it by and leave it for the reduced one.
    DecodeAhead::Start("background", jpeg, 2);
    auto whole = ImageData::Decode(jpeg);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Width(), 64) << "a whole decode does not take the half one";
    auto half = engine::DecodeJpegReduced(jpeg, 2);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->Width(), 32);
    EXPECT_FALSE(DecodeAhead::Take(jpeg, 2)) << "the reduced decode took it";
}

TEST_F(DecodeAheadTest, ALabelStartsOnceUntilForgotten)
{
    const auto png = Pattern(8, 8, 5).EncodePng();
    DecodeAhead::Start("shared", png);
    DecodeAhead::Start("shared", png);
    // Had the second start counted, a second picture would be waiting and the next Take would
    // succeed as well.
    EXPECT_TRUE(DecodeAhead::Take(png));
    EXPECT_FALSE(DecodeAhead::Take(png)) << "the second start of one label was dropped";

    DecodeAhead::Start("left", png);
    DecodeAhead::Forget();
    EXPECT_FALSE(DecodeAhead::Take(png)) << "forgotten pictures are gone";
    DecodeAhead::Start("left", png);
    EXPECT_TRUE(DecodeAhead::Take(png)) << "a forgotten label can start again";
}

// Serves files from a map by exact name, without any matching by short names or missing
// extensions. The loader must therefore ask for full paths such as "sprites/plain.png".
class MemoryAssets : public engine::AssetProvider {
public:
    std::map<std::string, std::vector<uint8_t>> files;
    std::optional<std::vector<uint8_t>> Load(std::string_view path) override
    {
        auto it = files.find(std::string(path));
        if (it == files.end())
            return std::nullopt;
        return it->second;
    }
    bool Exists(std::string_view path) override { return files.count(std::string(path)) > 0; }
};

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(DecodeAheadTest, ATemplateStartsThePicturesOfItsOwnAndItsNestedTemplatesSprites)
{
    MemoryAssets assets;
    engine::Services services;
    services.assets = &assets;
    engine::ServicesScope scope{services};
    // The asset store is shared across tests, so anything cached from an earlier provider is
    // dropped before this one is used.
    engine::Assets::Get().Clear();
    engine::Engine engine;

    struct Picture {
        std::string file;
        std::vector<uint8_t> bytes;
    };
    // Each picture has its own seed, so its bytes match no other and Take can tell exactly which
    // ones were started.
    const std::vector<Picture> shown = {
        {"sprites/plain.png", Pattern(10, 10, 10).EncodePng()},
        {"sprites/photo.jpg", Pattern(10, 10, 11).EncodeJpeg(80)},
        {"sprites/packed/sheet.png", Pattern(10, 10, 12).EncodePng()},
        {"sprites/nested.png", Pattern(10, 10, 13).EncodePng()},
        {"sprites/on.png", Pattern(10, 10, 14).EncodePng()},
    };
    for (const Picture& picture : shown)
        assets.files[picture.file] = picture.bytes;
    const auto unused = Pattern(10, 10, 15).EncodePng();
    assets.files["sprites/unused.png"] = unused;
    // "packed/atlas:a" names a sprite inside an atlas. The loader has to read this file to learn
    // that the picture is sheet.png in the same folder.
    assets.files["sprites/packed/atlas.json"] = Text(R"({ "texture": "sheet.png", "sprites": { "a": { "rect": [0,0,5,5] } } })");
    assets.files["templates/Card.json"] = Text(R"({ "components": [ { "component": "Image", "sprite": "nested" } ] })");
    // Sprite names carry neither folder nor extension, so "photo" must be found as a .jpg and
    // "plain" as a .png. The toggle names its picture under SpriteOn instead of "sprite", and
    // "nested" is reached only through the Card template.
    assets.files["templates/Screen.json"] = Text(R"({
        "components": [ { "component": "Image", "sprite": "plain" } ],
        "children": [
            { "name": "photo", "components": [ { "component": "Image", "sprite": "photo" } ] },
            { "name": "packed", "components": [ { "component": "Image", "sprite": "packed/atlas:a" } ] },
            { "name": "switch", "components": [ { "component": "Toggle", "SpriteOn": "on", "SpriteOff": "" } ] },
            { "template": "Card", "name": "card" }
        ] })");

    engine.Templates().DecodePicturesAhead("Screen");
    for (const Picture& picture : shown)
        EXPECT_TRUE(DecodeAhead::Take(picture.bytes)) << picture.file;
    EXPECT_FALSE(DecodeAhead::Take(unused)) << "a picture the template does not show";
    // The store is emptied again before the provider in this function goes away.
    engine::Assets::Get().Clear();
}

} // namespace
