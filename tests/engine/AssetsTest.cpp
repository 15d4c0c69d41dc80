/*
 * Checks what Assets::ReleaseUnused frees and what it keeps, using a provider that serves pictures
 * from memory. The test takes strong pointers to some sprites and weak ones to others, releases
 * once, then looks at which weak pointers expired and whether the held sprites are still the
 * cached ones.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/AssetProvider.h"
#include "engine/core/Services.h"
#include "engine/media/ImageData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace engine;

namespace {

// Paths are the keys of a map, so a sprite asked for as "shown" is found under
// "sprites/shown.png". Load returns a copy of the bytes, or nullopt for an unknown path.
class Pictures : public AssetProvider {
public:
    Pictures()
    {
        files["sprites/shown.png"] = ImageData(8, 8, ImageData::Pixel{255, 0, 0, 255}).EncodePng();
        files["sprites/gone.png"] = ImageData(16, 16, ImageData::Pixel{0, 255, 0, 255}).EncodePng();
        files["sprites/sheet.png"] = ImageData(8, 4, ImageData::Pixel{0, 0, 255, 255}).EncodePng();
        // Cuts the 8 x 4 sheet into two 4 x 4 halves, asked for as "sheet:left" and "sheet:right".
        std::string atlas =
            R"({"texture": "sheet.png", "sprites": {"left": {"rect": [0, 0, 4, 4]}, "right": {"rect": [4, 0, 4, 4]}}})";
        files["sprites/sheet.json"] = std::vector<uint8_t>(atlas.begin(), atlas.end());
    }
    std::optional<std::vector<uint8_t>> Load(std::string_view path) override
    {
        auto it = files.find(std::string(path));
        return it == files.end() ? std::nullopt : std::optional(it->second);
    }
    bool Exists(std::string_view path) override { return files.contains(std::string(path)); }
    std::map<std::string, std::vector<uint8_t>> files;
};

TEST(AssetsTest, ReleasingUnusedPicturesFreesOnlyWhatNothingHoldsAndKeepsSpritesMadeInCode)
{
    Pictures provider;
    Services services;
    services.assets = &provider;
    ServicesScope scope{services};
    Assets& assets = Assets::Get();
    assets.Clear();

    std::shared_ptr<Sprite> shown = assets.GetSprite("shown");
    std::weak_ptr<Texture> gone = assets.GetSprite("gone")->texture;
    std::shared_ptr<Sprite> left = assets.GetSprite("sheet:left");
    std::weak_ptr<Sprite> right = assets.GetSprite("sheet:right");
    auto made = std::make_shared<Sprite>();
    std::weak_ptr<Sprite> madeSeen = made;
    // The only strong pointer moves into the cache, and madeSeen just watches it.
    assets.PutSprite("made", std::move(made));
    // Everything must be alive before the release, or the expired pointers checked later would
    // prove nothing.
    ASSERT_TRUE(shown && left && !gone.expired() && !right.expired());

    assets.ReleaseUnused();

    struct Case {
        const char* what;
        bool kept;
        bool expected;
    };
    // The conditions are worked out while the table is built, after the release; the loop only
    // reports them.
    const Case cases[] = {
        {"a picture nothing holds is freed", !gone.expired(), false},
        {"an atlas entry nothing holds is let go", !right.expired(), false},
        {"the atlas picture a held entry uses stays", assets.GetSprite("sheet:left")->texture == left->texture, true},
        {"a held picture stays the same object", assets.GetSprite("shown") == shown, true},
        {"a sprite made in code stays", assets.GetSprite("made") == madeSeen.lock() && !madeSeen.expired(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kept, c.expected) << c.what;
    std::shared_ptr<Sprite> again = assets.GetSprite("gone");
    ASSERT_TRUE(again) << "a freed picture loads again when asked for";
    // This picture is 16 wide and the others 8, so the width shows that the right file was loaded.
    EXPECT_EQ(again->texture->Width(), 16);
    assets.Clear();
}

} // namespace
