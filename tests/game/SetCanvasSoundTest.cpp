// The sound switch turns the volume first and clicks after, so the click is
// heard only when the sound comes on.
#include "../framework/SilentWav.h"
#include "GameTestSupport.h"

#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/RegisterEngineComponents.h"
#include "engine/ui/Button.h"
#include "framework/Audios/AudioManager.h"
#include "framework/Loaders/LoaderHelper.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/RegisterGameComponents.h"
#include "game/helpers/TablePopups.h"
#include "game/scenes/SetCanvas.h"

namespace {

// The shipped templates, and a silent button click.
class ContentWithClick : public engine::AssetProvider {
public:
    // The press test asks for the click by this path, so the answer comes from memory and does not
    // depend on the content folder holding such a file.
    std::optional<std::vector<uint8_t>> Load(std::string_view path) override
    {
        return path == kClick ? std::optional(SilentWav(1)) : content.Load(path);
    }
    // Must agree with Load on the click's path, so that a caller asking here first is told the
    // same thing.
    bool Exists(std::string_view path) override { return path == kClick || content.Exists(path); }

private:
    static constexpr std::string_view kClick = "Audio/button.wav";
    engine::DirectoryAssetProvider content{{SOLITAIRE_SOURCE_DIR "/content"}};
};

class SetCanvasSoundTest : public GameServicesTest {
protected:
    // The asset cache, the loader cache and the scene manager outlive a single test, so what an
    // earlier one left is dropped before any screen is built on these services.
    SetCanvasSoundTest()
    {
        services.assets = &assets;
        services.audio = &audio;
        engine::Assets::Get().Clear();
        Corvane::Loaders::LoaderHelper::ClearCache();
        engine::RegisterEngineComponents();
        Corvane::RegisterFrameworkComponents();
        RegisterGameComponents();
        Corvane::ScenesManager::MySceneManager::ResetInstance();
        engine.SetScreenSize({1080, 1920});
    }
    // The body runs before the members are destroyed, so screens and cached templates go while the
    // audio device and the engine they used still exist.
    ~SetCanvasSoundTest() override
    {
        Corvane::ScenesManager::MySceneManager::ResetInstance();
        Corvane::Loaders::LoaderHelper::ClearCache();
    }

    ContentWithClick assets;
    // The audio device reads its time from here; it stays 0, so only the presses can change the
    // count of plays.
    double now = 0;
    engine::NullAudioDevice audio{[this] { return now; }};
    engine::Engine engine;
};

TEST_F(SetCanvasSoundTest, TheClickIsHeardOnlyWhenTheSoundComesOn)
{
    // A base screen for the popup to cover.
    nlohmann::json base = {{"name", "Base"}, {"components", {{{"component", "Canvas"}}, {{"component", "BaseScene"}}}}};
    ASSERT_NE(Corvane::ScenesManager::MySceneManager::Get().Navigation(base, "Base"), nullptr);
    auto* settings = TablePopups::Open<SetCanvas>("{0}/SetPopup");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->Sound_Button, nullptr);
    // One frame lets the newly opened popup settle before its button is pressed.
    engine.Step(1.0 / 60);
    auto* sound = Corvane::Audios::AudioManager::GetSound();
    ASSERT_TRUE(GameData::Get()._SettingData.isSound);

    // Opening the screens may already have played something, so the presses are measured against
    // this count rather than against zero.
    size_t before = audio.Plays().size();
    ASSERT_TRUE(settings->Sound_Button->Press());
    EXPECT_FALSE(GameData::Get()._SettingData.isSound);
    EXPECT_EQ(sound->volume, 0.0f);
    EXPECT_EQ(audio.Plays().size(), before) << "turning the sound off is silent";

    // The same button turns the sound back on; the volume is already 1 when the click is asked
    // for, so exactly one play is added.
    ASSERT_TRUE(settings->Sound_Button->Press());
    EXPECT_TRUE(GameData::Get()._SettingData.isSound);
    EXPECT_EQ(sound->volume, 1.0f);
    EXPECT_EQ(audio.Plays().size(), before + 1) << "turning it on clicks";
}

} // namespace
