/*
 * Checks the reading of clip lengths and two audio devices against the same expectations. WAV
 * clips are built in memory and an Ogg tone is read from the test data. The null device runs on a
 * clock the test moves by hand, so its results are exact, while the SDL device plays in real time
 * and has to be waited for. On both, a voice takes up a channel until it ends or is stopped, and
 * Play returns kNoVoice when none is free.
 */
#include "ScratchDir.h"
#include "engine/audio/ClipProbe.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {

using namespace engine;

// Lowest byte first, as WAV requires: 0x1234 is written as 34 12. Higher bits are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// A 16-bit PCM sine tone.
std::vector<uint8_t> MakeWav(int rate, int channels, double seconds)
{
    // Part frames are cut off: 22050 Hz for 0.25 s is 5512 frames, which in stereo makes 22048
    // bytes.
    uint32_t frames = static_cast<uint32_t>(rate * seconds);
    uint32_t dataSize = frames * static_cast<uint32_t>(channels) * 2;
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    Put32(out, 36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame, then bits per sample; the three have to agree with
    // the rate and channels above.
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint32_t>(channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataSize);
    // All channels get the same sample, and the peak of 8000 stays well within 16 bits.
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            Put16(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
    return out;
}

std::vector<uint8_t> ToneOgg()
{
    auto text = ScratchDir::Read(std::filesystem::path(ENGINE_TEST_DATA_DIR) / "tone.ogg");
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(ClipProbe, ReadsLengthsFromHeaders)
{
    auto wav = MakeWav(22050, 2, 0.25);
    auto info = ClipProbe::Probe(wav);
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->seconds, 0.25, 1e-4);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->sampleRate, 22050);

    auto ogg = ClipProbe::Probe(ToneOgg());
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(ogg->seconds, 0.5, 1e-3);
    EXPECT_EQ(ogg->sampleRate, 22050);

    // Keeps the header and 11025 bytes of sound. At 22050 * 4 bytes per second that is 0.125 s,
    // although the header still claims the full length.
    auto cut = std::vector<uint8_t>(wav.begin(), wav.begin() + 44 + 11025);
    auto cutInfo = ClipProbe::Probe(cut);
    ASSERT_TRUE(cutInfo);
    EXPECT_NEAR(cutInfo->seconds, 0.25 / 2, 1e-3) << "a cut file plays only what it holds";

    // In turn: nothing at all, a RIFF file of another type, a WAV cut off inside its header, an
    // Ogg page cut short, and bytes with no known signature.
    std::vector<std::vector<uint8_t>> refused = {{},
                                                 {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '},
                                                 std::vector<uint8_t>(wav.begin(), wav.begin() + 30),
                                                 {'O', 'g', 'g', 'S', 0, 2},
                                                 std::vector<uint8_t>(300, 7)};
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_FALSE(ClipProbe::Probe(refused[i])) << i;
}

TEST(NullAudioDevice, VoicesFollowTheClock)
{
    // The device reads this variable through the lambda, so time stands still until the test
    // changes it.
    double now = 10;
    NullAudioDevice audio([&] { return now; }, 2);
    ClipId shortClip = audio.AddClip(0.5);
    ClipId longClip = audio.LoadClip(MakeWav(8000, 1, 2.0));
    ASSERT_NE(longClip, kNoClip);
    EXPECT_NEAR(audio.ClipSeconds(longClip), 2.0, 1e-3);
    EXPECT_EQ(audio.LoadClip(std::vector<uint8_t>(40, 1)), kNoClip);

    VoiceId a = audio.Play(shortClip, 0.5f);
    VoiceId b = audio.Play(longClip, 2.0f);
    EXPECT_EQ(audio.Play(shortClip, 1.0f), kNoVoice) << "both channels busy";
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_FLOAT_EQ(audio.Volume(b), 1.0f) << "volume is clamped";
    audio.SetVolume(b, 0.25f);
    EXPECT_FLOAT_EQ(audio.Volume(b), 0.25f);

    // The short clip ended at 10.5, while the long one runs until 12.
    now = 10.6;
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    VoiceId c = audio.Play(shortClip, 1.0f);
    EXPECT_NE(c, kNoVoice) << "a finished voice frees its channel";
    EXPECT_NE(c, a);
    audio.Stop(b);
    EXPECT_FALSE(audio.IsPlaying(b));
    EXPECT_EQ(audio.PlayingCount(), 1);

    EXPECT_EQ(audio.Play(kNoClip, 1.0f), kNoVoice);
    audio.Stop(kNoVoice);
    EXPECT_EQ(audio.ClipSeconds(999), 0.0f);
    // Three plays are recorded. The one refused for lack of a channel and the one without a clip
    // left no entry, so index 2 is the voice started at 10.6.
    ASSERT_EQ(audio.Plays().size(), 3u);
    EXPECT_EQ(audio.Plays()[1].clip, longClip);
    EXPECT_DOUBLE_EQ(audio.Plays()[2].startedAt, 10.6);
}

// The driver name is an environment variable of the whole process. It has to be set before the
// device is constructed, and TearDown puts "dummy" back so a bad name does not reach later tests.
class SdlAudio : public ::testing::Test {
protected:
    void SetDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// Polls for about three seconds at most, 300 waits of 10 ms, and returns early once the condition
// holds. The last call gives the final answer after a timeout.
bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 300 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

TEST_F(SdlAudio, PlaysOnTheDummyDriver)
{
    SetDriver("dummy");
    SdlAudioDevice audio(4);
    ASSERT_FALSE(audio.IsSilent());

    ClipId wav = audio.LoadClip(MakeWav(22050, 1, 0.1));
    ClipId ogg = audio.LoadClip(ToneOgg());
    ASSERT_NE(wav, kNoClip);
    ASSERT_NE(ogg, kNoClip);
    EXPECT_NEAR(audio.ClipSeconds(wav), 0.1, 0.01);
    EXPECT_NEAR(audio.ClipSeconds(ogg), 0.5, 0.01);
    EXPECT_EQ(audio.LoadClip(std::vector<uint8_t>(500, 3)), kNoClip);
    EXPECT_EQ(audio.LoadClip({}), kNoClip);

    VoiceId first = audio.Play(wav, 0.7f);
    ASSERT_NE(first, kNoVoice);
    EXPECT_TRUE(audio.IsPlaying(first));
    EXPECT_TRUE(WaitUntil([&] { return !audio.IsPlaying(first); })) << "a short clip ends by itself";

    std::vector<VoiceId> voices;
    // These clips last half a second of real time, so the checks on busy channels below must run
    // before they end.
    for (int i = 0; i < 4; ++i)
        voices.push_back(audio.Play(ogg, 0.5f));
    for (VoiceId v : voices)
        ASSERT_NE(v, kNoVoice);
    EXPECT_EQ(audio.Play(ogg, 0.5f), kNoVoice) << "all four channels busy";
    audio.SetVolume(voices[1], 0.1f);
    audio.Stop(voices[0]);
    EXPECT_FALSE(audio.IsPlaying(voices[0]));
    EXPECT_TRUE(audio.IsPlaying(voices[1]));
    // Takes the channel that voices[0] gave up, as the other three are still playing.
    VoiceId reused = audio.Play(wav, 1.0f);
    ASSERT_NE(reused, kNoVoice);
    EXPECT_FALSE(audio.IsPlaying(voices[0])) << "the old id does not follow its channel";
    EXPECT_TRUE(audio.IsPlaying(reused));
}

TEST_F(SdlAudio, FallsBackToSilenceWhenNoDeviceOpens)
{
    SetDriver("no-such-driver");
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.IsSilent());
    // Without a device, clips are still probed and voices still end after their length, so code
    // that waits for a sound does not hang.
    ClipId ogg = audio.LoadClip(ToneOgg());
    ASSERT_NE(ogg, kNoClip);
    EXPECT_NEAR(audio.ClipSeconds(ogg), 0.5, 0.01);
    VoiceId voice = audio.Play(ogg, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_TRUE(WaitUntil([&] { return !audio.IsPlaying(voice); }));
    EXPECT_EQ(audio.LoadClip(std::vector<uint8_t>(10, 0)), kNoClip);
}

} // namespace
