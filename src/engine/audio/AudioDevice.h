#pragma once
// Sound output: clips loaded from bytes, played on voices.
//
//   engine::ClipId click = audio.LoadClip(bytes);          // WAV or OGG
//   engine::VoiceId voice = audio.Play(click, 0.8f);
//   if (audio.IsPlaying(voice)) audio.Stop(voice);
//
// Ids are never reused, so a stale voice id simply answers "not playing".
// Calls on invalid ids do nothing.
#include <cstdint>
#include <span>

namespace engine {

using ClipId = int32_t;
using VoiceId = int64_t;
inline constexpr ClipId kNoClip = 0;
inline constexpr VoiceId kNoVoice = 0;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // kNoClip when the bytes are not a sound this device can play.
    virtual ClipId LoadClip(std::span<const uint8_t> bytes) = 0;
    // volume 0..1. kNoVoice when the clip is invalid or every channel is busy.
    virtual VoiceId Play(ClipId clip, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // 0 for an invalid clip.
    virtual float ClipSeconds(ClipId clip) const = 0;
};

} // namespace engine
