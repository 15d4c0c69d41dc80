/*
 * Looks pictures up by bare name in a temporary content folder, through a real directory provider,
 * and checks what is cached and what is not. Found sprites are kept; misses and undecodable files
 * give null, and a miss is looked for again later. Log lines are captured so that repeated
 * warnings can be counted. The sprite cache is static, so the fixture clears it both before and
 * after a test.
 */
#include "framework/CorvaneSprites/SpriteHelper.h"

#include "TempFolder.h"
#include "engine/assets/AssetProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/media/ImageData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Corvane::CorvaneSprites::SpriteHelper;

namespace {

class CorvaneSpriteHelperTest : public ::testing::Test {
protected:
    CorvaneSpriteHelperTest()
    {
        services.assets = &provider;
        SpriteHelper::ClearCache();
        engine::SetLogToStderr(false);
        // The listener still gets the lines while output to stderr is off.
        listener = engine::AddLogListener([this](engine::LogKind, const std::string& line) { lines.push_back(line); });
    }
    ~CorvaneSpriteHelperTest() override
    {
        // The callback writes to lines through this, so it is removed before the members are
        // destroyed.
        engine::RemoveLogListener(listener);
        engine::SetLogToStderr(true);
        SpriteHelper::ClearCache();
    }

    void Write(const std::string& relative, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::path path = folder / relative;
        // Names such as "sprites/dk.png" need their subfolder created first.
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line-end translation away from the image bytes.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // The folder comes first because provider's initialiser reads its path, and services must
    // exist before scope.
    TempFolder folder;
    engine::DirectoryAssetProvider provider{{folder.Path()}};
    engine::Services services;
    engine::ServicesScope scope{services};
    std::vector<std::string> lines;
    int listener = 0;
};

} // namespace

TEST_F(CorvaneSpriteHelperTest, FindsAPictureByNameAndKeepsIt)
{
    Write("sprites/dk.png", engine::ImageData(6, 4, engine::ImageData::Pixel{1, 2, 3, 255}).EncodePng());
    auto dk = SpriteHelper::GetSprite("dk");
    ASSERT_TRUE(dk);
    EXPECT_EQ(dk->rect, (engine::Rect{0, 0, 6, 4}));
    EXPECT_EQ(dk->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(dk->name, "dk");
    // The same pointer comes back, so the second call did not decode the file again.
    EXPECT_EQ(SpriteHelper::GetSprite("dk"), dk);

    // A picture at the top of the content is found as NAME.png too.
    Write("switch_open.png", engine::ImageData(2, 2).EncodePng());
    EXPECT_TRUE(SpriteHelper::GetSprite("switch_open"));
}

TEST_F(CorvaneSpriteHelperTest, AMissingPictureWarnsOnceAndIsLookedForAgain)
{
    EXPECT_EQ(SpriteHelper::GetSprite("reflop_on"), nullptr);
    EXPECT_EQ(SpriteHelper::GetSprite("reflop_on"), nullptr);
    int warnings = 0;
    // Lines are matched by file name, so unrelated log output does not disturb the count.
    for (const auto& line : lines)
        warnings += line.find("reflop_on.png") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);

    Write("sprites/reflop_on.png", engine::ImageData(3, 3).EncodePng());
    // The warning is remembered but the miss is not, so a file that appears later is found.
    EXPECT_TRUE(SpriteHelper::GetSprite("reflop_on"));

    // Just the opening bytes of a PNG: the file exists, but it cannot be decoded.
    Write("sprites/broken.png", {0x89, 'P', 'N', 'G'});
    EXPECT_EQ(SpriteHelper::GetSprite("broken"), nullptr);
    EXPECT_EQ(SpriteHelper::GetSprite(""), nullptr);
}
