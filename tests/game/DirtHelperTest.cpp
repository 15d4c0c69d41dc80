#include "engine/assets/AssetProvider.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "framework/Audios/AudioManager.h"
#include "framework/Loaders/LoaderHelper.h"
#include "game/helpers/DirtHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A mono 16-bit WAV of one second of silence.
std::vector<uint8_t> SilentWav()
{
    const uint32_t rate = 8000, data = rate * 2;
    std::vector<uint8_t> out;
    auto bytes = [&](uint32_t v, int count) {
        for (int i = 0; i < count; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF"), bytes(36 + data, 4), tag("WAVE");
    tag("fmt "), bytes(16, 4), bytes(1, 2), bytes(1, 2), bytes(rate, 4), bytes(rate * 2, 4), bytes(2, 2), bytes(16, 2);
    tag("data"), bytes(data, 4);
    out.resize(out.size() + data, 0);
    return out;
}

class OneSound : public engine::AssetProvider {
public:
    std::optional<std::vector<uint8_t>> Load(std::string_view path) override
    {
        return path == "Audio/level_result.wav" ? std::optional(SilentWav()) : std::nullopt;
    }
    bool Exists(std::string_view path) override { return path == "Audio/level_result.wav"; }
};

TEST(DirtHelperTest, OnlyTheAlternativeThemeBundlePlaysTheLevelResultSound)
{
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
    const Case cases[] = {
        {"classic.assetbundle", false},
        {"Classic_2026.assetbundle", false},   // an ordinal comparison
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
    DirtHelper::StartTheme("classic.assetbundle");
    Corvane::Loaders::LoaderHelper::ClearCache();
}

} // namespace
