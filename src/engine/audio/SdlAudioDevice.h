#pragma once
// The sound device over SDL_mixer. Headless runs set SDL_AUDIODRIVER=dummy
// before it opens, so the same code runs against a null output. When no
// device opens at all it logs once and carries on silently: clips still load
// (their length read from the headers) and voices still end on time.
//
// Open one per process: the mixer is a process-wide resource.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(int channels = 16);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    ClipId LoadClip(std::span<const uint8_t> bytes) override;
    VoiceId Play(ClipId clip, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    float ClipSeconds(ClipId clip) const override;

    // True when no output device could be opened.
    bool IsSilent() const { return silent_ != nullptr; }
    // Without a device the audio subsystem only keeps a thread polling for
    // sound cards. Stopping it waits for that thread (up to a tenth of a
    // second), so the app calls this once start-up is over, not at once.
    void ReleaseUnusedSubsystem();

private:
    struct Clip {
        Mix_Chunk* chunk;
        float seconds;
    };

    int ChannelOf(VoiceId voice) const;

    std::unique_ptr<NullAudioDevice> silent_;
    bool subsystemStarted_ = false;
    bool mixerOpen_ = false;
    int bytesPerSecond_ = 0;
    std::map<ClipId, Clip> clips_;
    std::vector<VoiceId> channelVoices_;
    ClipId nextClip_ = 1;
    VoiceId nextVoice_ = 1;
};

} // namespace engine
