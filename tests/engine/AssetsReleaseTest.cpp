/*
 * Checks which cached pictures Assets gives up and how a texture gets its pixels back. Each test
 * writes PNG files into a scratch directory, serves them through a provider set in the services,
 * and clears the shared cache before and after, so no sprite carries over between tests.
 */
#include "ScratchDir.h"
#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Services.h"
#include "engine/media/ImageData.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AssetsRelease, OnlyWhatNothingHoldsAndCanBeReadAgainIsReleased)
{
    ScratchDir dir;
    std::filesystem::create_directories(dir / "sprites");
    for (const char* name : {"held", "loose"}) {
        auto bytes = ImageData(4, 4).EncodePng();
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before it is read.
        std::ofstream(dir / (std::string("sprites/") + name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    DirectoryAssetProvider provider{{dir.Path()}};
    Services services;
    services.assets = &provider;
    ServicesScope scope{services};
    Assets& assets = Assets::Get();
    assets.Clear();

    std::shared_ptr<Sprite> held = assets.GetSprite("held");
    // Weak pointers watch the sprite and its texture without keeping them alive; the cache remains
    // the only owner.
    std::weak_ptr<Sprite> loose = assets.GetSprite("loose");
    std::weak_ptr<Texture> looseTexture = loose.lock()->texture;
    // Only the cache holds this sprite too, but no file exists to load it from, so it must survive
    // the release.
    assets.PutSprite("made_in_code", Sprite::Whole(held->texture, "made_in_code"));
    ASSERT_TRUE(held && !loose.expired());

    EXPECT_GT(assets.ReleaseUnused(), 0);
    EXPECT_TRUE(loose.expired()) << "the cache was its only holder";
    EXPECT_TRUE(looseTexture.expired());
    EXPECT_EQ(assets.GetSprite("held"), held) << "a held sprite stays cached";
    EXPECT_NE(assets.GetSprite("made_in_code"), nullptr) << "a sprite made in code cannot be read again";
    EXPECT_NE(assets.GetSprite("loose"), nullptr) << "a released one reads again";
    assets.Clear();
}

TEST(AssetsRelease, AContentPictureLetGoOfItsPixelsDecodesThemAgainFromItsFile)
{
    ScratchDir dir;
    std::filesystem::create_directories(dir / "sprites");
    // 3 x 2 pixels of 4 bytes make 24 bytes, and the largest value is 23 * 11 = 253, so no two are
    // equal until alpha is set.
    ImageData image(3, 2);
    for (size_t i = 0; i < image.Pixels().size(); ++i)
        image.Pixels()[i] = static_cast<uint8_t>(i * 11);
    // Every fourth byte, starting at index 3, is alpha; the picture is made opaque.
    for (size_t i = 3; i < image.Pixels().size(); i += 4)
        image.Pixels()[i] = 255;
    auto bytes = image.EncodePng();
    std::ofstream(dir / "sprites/pattern.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    DirectoryAssetProvider provider{{dir.Path()}};
    Services services;
    services.assets = &provider;
    ServicesScope scope{services};
    Assets& assets = Assets::Get();
    assets.Clear();

    std::shared_ptr<Texture> texture = assets.GetSprite("pattern")->texture;
    ASSERT_TRUE(texture->ReleasePixels()) << "a content picture can be read again";
    // The counter is shared by all textures, so only its growth is compared.
    int64_t remade = Texture::Remade();
    EXPECT_TRUE(texture->Pixels() == image.Pixels());
    EXPECT_EQ(Texture::Remade(), remade + 1);
    EXPECT_TRUE(texture->Pixels() == image.Pixels()) << "kept once made again";
    EXPECT_EQ(Texture::Remade(), remade + 1);

    // Other content now: the old file is not read in its place.
    ASSERT_TRUE(texture->ReleasePixels());
    // It reads the same directory, where the file still exists, so the blank pixels come from the
    // change of provider and not from a missing file.
    DirectoryAssetProvider other{{dir.Path()}};
    services.assets = &other;
    EXPECT_TRUE(texture->Pixels() == std::vector<uint8_t>(3 * 2 * 4, 0)) << "transparent, with a warning";
    assets.Clear();
}
