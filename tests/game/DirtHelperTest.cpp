/*
 * Checks that the theme bundle's name decides whether the level result sound plays. StartTheme
 * sets the level_result flag from the name, and PlayLevelResult is then judged by how many plays
 * the silent audio device has recorded.
 */
#include "game/helpers/DirtHelper.h"
#include "../framework/SilentWav.h"
#include "engine/assets/AssetProvider.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "framework/Audios/AudioManager.h"
#include "framework/Loaders/LoaderHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class OneSound : public engine::AssetProvider {
public:
    std::optional<std::vector<uint8_t>> Load(std::string_view path) override
    {
        return path == "Audio/level_result.wav" ? std::optional(SilentWav(1)) : std::nullopt;
    }
    bool Exists(std::string_view path) override { return path == "Audio/level_result.wav"; }
};

TEST(DirtHelperTest, OnlyTheAlternativeThemeBundlePlaysTheLevelResultSound)
{
    // Locals are destroyed in reverse order, so the engine goes first, while the services, the
    // device and the provider it uses still exist.
    OneSound assets;
    double now = 0;
    engine::NullAudioDevice audio{[&now] { return now; }};
    engine::Services services;
    services.assets = &assets;
    services.audio = &audio;
    engine::ServicesScope scope{services};
    engine::Engine engine;
    Corvane::Loaders::LoaderHelper::ClearCache();

    struct Case {
        const char* bundle;
        bool alternative;
    };
    // The empty name follows the alternative bundle on purpose: it shows that the flag is cleared
    // again.
    const Case cases[] = {
        {"classic.assetbundle", false},
        {"Classic_2026.assetbundle", false}, // an ordinal comparison
        {"classic_2026.assetbundle", true},
        {"", false},
    };
    for (const Case& c : cases) {
        DirtHelper::StartTheme(c.bundle);
        EXPECT_EQ(DirtHelper::level_result, c.alternative) << c.bundle;
        size_t before = audio.Plays().size();
        DirtHelper::PlayLevelResult();
        EXPECT_EQ(audio.Plays().size() - before, c.alternative ? 1u : 0u) << c.bundle;
    }
    // The flag is static, so it is put back for later tests.
    DirtHelper::StartTheme("classic.assetbundle");
    Corvane::Loaders::LoaderHelper::ClearCache();
}

} // namespace
