/*
 * Drives the sound player against an in-memory asset store and a null audio device, then reads
 * back which voices were started, at what volume and whether they still play. The fixture seeds
 * silent clips, hooks both doubles into Services and empties the clip cache before a test asks for
 * a player. The device takes its time from the same counter that Frame advances, so within a test
 * that steps no frames the clock stands still. That lets the voice limit be checked without sounds
 * running out by themselves.
 */
#include "framework/Audios/AudioManager.h"
#include "SilentWav.h"
#include "engine/assets/AssetProvider.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "framework/Audios/AudioSource.h"
#include "framework/Loaders/LoaderHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;
using Corvane::Audios::AudioManager;
using Corvane::Audios::AudioSource;
using Corvane::Loaders::LoaderHelper;

namespace {

class MemoryAssets : public AssetProvider {
public:
    // The transparent comparator lets find take a string_view directly, without building a
    // std::string first.
    std::map<std::string, std::vector<uint8_t>, std::less<>> files;
    std::optional<std::vector<uint8_t>> Load(std::string_view path) override
    {
        auto it = files.find(path);
        // An entry with no bytes still gives an engaged optional, so "present but unreadable"
        // reaches the decoder while an unknown path gives nullopt.
        return it == files.end() ? std::nullopt : std::optional(it->second);
    }
    bool Exists(std::string_view path) override { return files.find(path) != files.end(); }
};

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest()
    {
        for (const char* name : {"Audio/button", "Audio/cardon", "Audio/cardoff", "Audio/deal", "Audio/hint"})
            assets.files[std::string(name) + ".wav"] = SilentWav(10);
        assets.files["Audio/WIN.ogg"] = {}; // present but unreadable
        services.assets = &assets;
        services.audio = &audio;
        // The cache is static and outlives the fixture; without this, clips kept by one test would
        // answer lookups in the next, which has another device.
        LoaderHelper::ClearCache();
    }

    void Frame()
    {
        // The clock moves before Step, so whatever the device is asked during the step already
        // sees the new time.
        now += 1.0 / 60;
        engine.Step(1.0 / 60);
        engine.EndFrame();
    }

    // Declaration order matters: audio's lambda reads now, scope needs services, and engine is
    // destroyed first, while the services are still installed.
    double now = 0;
    MemoryAssets assets;
    NullAudioDevice audio{[this] { return now; }};
    Services services;
    ServicesScope scope{services};
    Engine engine;
};

TEST_F(AudioManagerTest, TheSixthSoundInOneFrameCutsOffTheFirst)
{
    AudioManager* player = AudioManager::GetSound();
    ASSERT_NE(player, nullptr);
    const std::vector<std::string> names{"Audio/button", "Audio/cardon", "Audio/cardoff", "Audio/deal", "Audio/hint"};
    for (const auto& name : names)
        EXPECT_EQ(player->Play(name), player->gameObject());
    ASSERT_EQ(audio.Plays().size(), 5u);
    EXPECT_EQ(audio.PlayingCount(), 5);
    // Voice and source are noted before the sixth call, because that call reorders the list.
    VoiceId first = audio.Plays()[0].voice;
    AudioSource* oldest = player->SoundEffects().front();

    player->Play("Audio/button");

    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_EQ(audio.PlayingCount(), 5);
    ASSERT_EQ(player->SoundEffects().size(), 5u);
    // The oldest source was taken again and moved to the end of the list.
    EXPECT_EQ(player->SoundEffects().back(), oldest);
    // Still five children after six plays: the source was reused and no new object was added.
    EXPECT_EQ(player->gameObject()->ChildCount(), 5u);
    EXPECT_EQ(player->gameObject()->Child(0)->Name(), "Audio Source");
}

TEST_F(AudioManagerTest, AtVolumeZeroNothingPlaysAndPlayGivesNull)
{
    AudioManager* player = AudioManager::GetSound();
    player->SetVolume(0);
    // Null here differs from a missing clip, where Play still returns the game object. No child
    // exists afterwards, so no source is made for a silent player.
    EXPECT_EQ(player->Play("Audio/button"), nullptr);
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_EQ(player->gameObject()->ChildCount(), 0u);
}

TEST_F(AudioManagerTest, VolumeReachesEverySourceAndTheSoundsPlaying)
{
    AudioManager* player = AudioManager::GetSound();
    player->SetVolume(0.5f);
    player->Play("Audio/button");
    player->Play("Audio/hint");
    // The recorded volume is the one the voice started with; audio.Volume below gives its current
    // one, which must follow the later change.
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 0.5f);
    player->SetVolume(0.25f);
    for (const auto& play : audio.Plays())
        EXPECT_FLOAT_EQ(audio.Volume(play.voice), 0.25f);
}

TEST_F(AudioManagerTest, SoundAndMusicAreTwoPlayersKeptOnTheirOwnRootObjects)
{
    AudioManager* sound = AudioManager::GetSound();
    AudioManager* music = AudioManager::GetMusic();
    EXPECT_NE(sound, music);
    EXPECT_EQ(sound, AudioManager::GetSound());
    EXPECT_EQ(sound->gameObject()->Name(), "Sound Manager");
    EXPECT_EQ(music->gameObject()->Name(), "Music Manager");
    EXPECT_EQ(sound->gameObject()->Parent(), nullptr);

    // The player is destroyed from outside and a frame runs, so GetSound has to notice and build
    // another. Comparing the two pointers would prove nothing, as a new object may get the old
    // address.
    engine.Destroy(sound->gameObject());
    Frame();
    AudioManager* again = AudioManager::GetSound();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(engine.FindRoot("Sound Manager"), nullptr);
}

TEST_F(AudioManagerTest, ClipsLoadOncePerNameAndMissingOrBrokenSoundsPlayNothing)
{
    AudioManager* player = AudioManager::GetSound();
    player->Play("Audio/button");
    player->Play("Audio/button");
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_EQ(audio.Plays()[0].clip, audio.Plays()[1].clip);

    EXPECT_EQ(LoaderHelper::GetAudioClip("Audio/missing"), kNoClip);
    EXPECT_EQ(LoaderHelper::GetAudioClip("Audio/WIN"), kNoClip);
    // A non-null result does not mean a sound was started: the play count stays at 2.
    EXPECT_EQ(player->Play("Audio/missing"), player->gameObject());
    EXPECT_EQ(audio.Plays().size(), 2u);

    // A sound that arrives later (a downloaded bundle) is found then.
    assets.files["Audio/missing.ogg"] = SilentWav(1);
    // This works because a failed lookup is not remembered; a cached miss would keep answering
    // kNoClip.
    EXPECT_NE(LoaderHelper::GetAudioClip("Audio/missing"), kNoClip);
}

} // namespace
