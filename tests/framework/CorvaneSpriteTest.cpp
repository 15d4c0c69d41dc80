/*
 * Builds a sprite sheet from a JSON frame table and a texture, then checks the frames it hands
 * out, their lifetime after Dispose and the tables it must refuse. Small string helpers assemble
 * the tables so that a test spells out just the members it cares about. Frame rectangles count y
 * from the top of the sheet, as the pixels are stored. A bad table throws from the constructor, so
 * no partly filled object is left behind.
 */
#include "framework/CorvaneSprites/CorvaneSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Corvane::CorvaneSprites::CorvaneSprite;
using Corvane::CorvaneSprites::SpriteSheetError;

namespace {

// A 4 x 6 sheet: the top two rows red, the rest blue.
std::shared_ptr<engine::Texture> Sheet()
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) {
            // The first rows written are the top ones, so y below 2 is the red band.
            bool top = y < 2;
            rgba.insert(rgba.end(), {uint8_t(top ? 255 : 0), 0, uint8_t(top ? 0 : 255), 255});
        }
    return std::make_shared<engine::Texture>(4, 6, std::move(rgba));
}

// Members go in as raw JSON text with no escaping, so callers supply the quotes and commas
// themselves.
std::string Frame(const std::string& name, const std::string& members) { return "\"" + name + "\": {" + members + "}"; }

std::string Table(const std::string& frames) { return "{\"frames\": {" + frames + "}}"; }

// Starts with a comma because it is appended to other members. These fields are required in a
// frame, though the rectangle does not depend on them.
const std::string kTail = ", \"offX\": 0, \"offY\": 0, \"sourceW\": 4, \"sourceH\": 2";

} // namespace

TEST(CorvaneSpriteTest, CutsEachFrameWithItsRectangleAndACentrePivot)
{
    auto sheet = Sheet();
    // "corner" ends exactly on the sheet's edge, 1 + 3 = 4 and 3 + 3 = 6, which is still allowed.
    CorvaneSprite sprites(Table(Frame("top", "\"x\": 0, \"y\": 0, \"w\": 4, \"h\": 2" + kTail) + "," +
                                Frame("corner", "\"x\": 1, \"y\": 3, \"w\": 3, \"h\": 3" + kTail)),
                          sheet);

    auto top = sprites.GetSprite("top");
    ASSERT_TRUE(top);
    // Frames share the sheet's texture; no pixels are copied.
    EXPECT_EQ(top->texture, sheet);
    EXPECT_EQ(top->rect, (engine::Rect{0, 0, 4, 2}));
    EXPECT_EQ(top->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(top->name, "top");
    // y 0 is the top of the sheet: the frame covers the red rows.
    const auto& px = sheet->Pixels();
    // Four pixels a row and four bytes a pixel: row 1 starts at byte 16, the red value of its
    // leftmost pixel.
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(px[(y * 4) * 4], 255) << "row " << y;

    auto corner = sprites.GetSprite("corner");
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->rect, (engine::Rect{1, 3, 3, 3}));
    EXPECT_EQ(sprites.sprites.size(), 2u);
    EXPECT_EQ(sprites.GetSprite("missing"), nullptr);
}

TEST(CorvaneSpriteTest, DisposeReleasesTheSheetButHandedOutPicturesKeepTheirPixels)
{
    auto sheet = Sheet();
    CorvaneSprite sprites(Table(Frame("top", "\"x\": 0, \"y\": 0, \"w\": 4, \"h\": 2" + kTail)), sheet);
    auto top = sprites.GetSprite("top");
    sprites.Dispose();

    EXPECT_EQ(sprites._texture, nullptr);
    EXPECT_TRUE(sprites.sprites.empty());
    EXPECT_EQ(sprites.GetSprite("top"), nullptr);
    // The sprite holds its own shared reference to the texture, so Dispose drops the sheet's
    // reference without emptying the picture.
    ASSERT_TRUE(top->texture);
    EXPECT_EQ(top->texture->Width(), 4);
}

TEST(CorvaneSpriteTest, ABadFrameTableRaisesAnError)
{
    const std::string ok = "\"x\": 0, \"y\": 0, \"w\": 2, \"h\": 2";
    // Each case spoils one thing. 4294967296 is 2 to the 32nd and would pass as 0 if it were cut
    // to 32 bits. The frame at (3, 5) reaches 5 by 7 on a sheet of 4 by 6. A fraction is refused
    // even in a member that does not affect the rectangle.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"frames\": "},
        {"no frames", "{\"sprites\": {}}"},
        {"frames not an object", "{\"frames\": []}"},
        {"missing h", Table(Frame("a", "\"x\": 0, \"y\": 0, \"w\": 2" + kTail))},
        {"missing sourceW", Table(Frame("a", ok + ", \"offX\": 0, \"offY\": 0, \"sourceH\": 2"))},
        {"fraction", Table(Frame("a", "\"x\": 0.5, \"y\": 0, \"w\": 2, \"h\": 2" + kTail))},
        {"text number", Table(Frame("a", "\"x\": \"0\", \"y\": 0, \"w\": 2, \"h\": 2" + kTail))},
        {"fraction in an unused member",
         Table(Frame("a", ok + ", \"offX\": 0.25, \"offY\": 0, \"sourceW\": 2, \"sourceH\": 2"))},
        {"beyond 32 bits", Table(Frame("a", "\"x\": 4294967296, \"y\": 0, \"w\": 2, \"h\": 2" + kTail))},
        {"outside the sheet", Table(Frame("a", "\"x\": 3, \"y\": 5, \"w\": 2, \"h\": 2" + kTail))},
        {"negative size", Table(Frame("a", "\"x\": 0, \"y\": 0, \"w\": -1, \"h\": 2" + kTail))},
    };
    for (const auto& [what, table] : cases)
        EXPECT_THROW(CorvaneSprite(table, Sheet()), SpriteSheetError) << what;
    // The table is valid here, so the null sheet alone must cause the error.
    EXPECT_THROW(CorvaneSprite(Table(Frame("a", ok + kTail)), nullptr), SpriteSheetError);
}
