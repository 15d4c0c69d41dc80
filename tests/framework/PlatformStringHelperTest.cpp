/*
 * Checks how platform strings are parsed from comma-separated text, loaded from a packaged file
 * and overridden by a remote reader. The fixture serves assets from a temporary folder: a test
 * that writes the file there before running the start-up routine gets it loaded, and one that
 * writes nothing sees the absent case. The parsed entries and the reader are static, so they are
 * reset before and after each test.
 */
#include "framework/Helpers/PlatformStringHelper.h"
#include "engine/assets/AssetProvider.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "framework/Helpers/EmptyScript.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Corvane::Helpers::PlatformStringHelper;

namespace {

class PlatformStringHelperTest : public ::testing::Test {
protected:
    PlatformStringHelperTest()
    {
        services.assets = &assets;
        PlatformStringHelper::string_configs.clear();
        PlatformStringHelper::SetRemoteReader(nullptr);
    }
    ~PlatformStringHelperTest() override
    {
        PlatformStringHelper::string_configs.clear();
        PlatformStringHelper::SetRemoteReader(nullptr);
    }

    // Runs StartInitialized on an object until it has finished.
    void Initialize()
    {
        // The routine needs a live component to run on, so an otherwise empty one hosts it.
        engine::GameObject* host = engine.CreateObject("host");
        auto* holder = host->AddComponent<Corvane::Helpers::EmptyScript>();
        holder->StartRoutine(PlatformStringHelper::StartInitialized());
        for (int i = 0; i < 3; ++i) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
        }
    }

    // Declaration order matters: the provider is built from the folder's path and the scope from
    // the services, and the engine comes last so that it is destroyed first, while they still
    // exist.
    TempFolder folder;
    engine::DirectoryAssetProvider assets{{folder.Path()}};
    engine::Services services;
    engine::ServicesScope scope{services};
    engine::Engine engine;
};

TEST_F(PlatformStringHelperTest, LinesAreSplitAtCommasAndValuesTrimmed)
{
    // The value ends at a second comma, so "ignored,too" is dropped. Values lose outer blanks and
    // the \r, while keys keep theirs. Lines without a comma are skipped, but "empty," still makes
    // an entry.
    auto configs = PlatformStringHelper::ParseConfigs("bannerView, unit/banner \r\n"
                                                      "interstitialV2,unit/inter,ignored,too\n"
                                                      "a line without a comma\n"
                                                      "\n"
                                                      " spaced key ,value\n"
                                                      "empty,\n"
                                                      "rewardedAdV2,unit/reward");
    EXPECT_EQ(configs, (std::map<std::string, std::string, std::less<>>{{"bannerView", "unit/banner"},
                                                                        {"interstitialV2", "unit/inter"},
                                                                        {" spaced key ", "value"},
                                                                        {"empty", ""},
                                                                        {"rewardedAdV2", "unit/reward"}}));
}

TEST_F(PlatformStringHelperTest, TheRemoteValueWinsWhenItIsNotEmpty)
{
    std::filesystem::create_directories(folder / "string_platforms");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Initialize reads it.
    std::ofstream(folder / "string_platforms/string_googleplay.txt")
        << "bannerView,packaged/banner\nAppOpenAd,packaged/open\n";
    EXPECT_EQ(PlatformStringHelper::ConfigFileName(), "string_platforms/string_googleplay");
    Initialize();
    ASSERT_TRUE(PlatformStringHelper::Loaded());

    PlatformStringHelper::SetRemoteReader([](const std::string& key) -> std::optional<std::string> {
        if (key == "bannerView")
            return "remote/banner";
        // An empty remote string counts like no value at all, so the packaged one is returned.
        if (key == "AppOpenAd")
            return "";
        return std::nullopt;
    });
    EXPECT_EQ(PlatformStringHelper::GetString("bannerView"), "remote/banner");
    EXPECT_EQ(PlatformStringHelper::GetString("AppOpenAd"), "packaged/open");
    EXPECT_EQ(PlatformStringHelper::GetString("rewardedAdV2"), "");
}

TEST_F(PlatformStringHelperTest, WithoutThePackagedFileOnlyRemoteValuesAreKnown)
{
    Initialize();
    EXPECT_FALSE(PlatformStringHelper::Loaded());
    EXPECT_TRUE(PlatformStringHelper::string_configs.empty());
    EXPECT_EQ(PlatformStringHelper::GetString("bannerView"), "");
    PlatformStringHelper::SetRemoteReader([](const std::string&) { return std::optional<std::string>("remote"); });
    EXPECT_EQ(PlatformStringHelper::GetString("bannerView"), "remote");
}

} // namespace
