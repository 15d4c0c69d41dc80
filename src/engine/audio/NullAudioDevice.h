#pragma once
// A sound device without output. Voices last as long as their clip against
// the clock it is given, so tests can step time and see sounds end.
//
//   double now = 0;
//   engine::NullAudioDevice audio([&] { return now; });
//   auto voice = audio.Play(audio.AddClip(1.5), 1.0f);
//   now = 2.0;                              // IsPlaying(voice) is now false
#include "engine/audio/AudioDevice.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    using Clock = std::function<double()>; // seconds

    explicit NullAudioDevice(Clock clock, int channels = 16);

    ClipId LoadClip(std::span<const uint8_t> bytes) override;
    VoiceId Play(ClipId clip, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    float ClipSeconds(ClipId clip) const override;

    // A clip of a given length, without bytes.
    ClipId AddClip(double seconds);
    // The volume of a voice still playing; -1 otherwise.
    float Volume(VoiceId voice) const;
    int PlayingCount() const;

    struct PlayRecord {
        ClipId clip;
        VoiceId voice;
        float volume;
        double startedAt;
    };
    // Every successful Play, in order.
    const std::vector<PlayRecord>& Plays() const { return plays_; }

private:
    struct Voice {
        ClipId clip;
        double endsAt;
        float volume;
    };

    const Voice* Find(VoiceId voice) const;

    Clock clock_;
    int channels_;
    std::map<ClipId, double> clips_;
    std::map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> plays_;
    ClipId nextClip_ = 1;
    VoiceId nextVoice_ = 1;
};

} // namespace engine
