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
    std::weak_ptr<Sprite> loose = assets.GetSprite("loose");
    std::weak_ptr<Texture> looseTexture = loose.lock()->texture;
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
