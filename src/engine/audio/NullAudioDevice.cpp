/*
 * Imitates playback with bookkeeping alone: a clip is just a length, and a voice is an end time on
 * the supplied clock. No timer ends a voice; each query compares its end time with the clock, and
 * an end time equal to now counts as ended. Ended voices may therefore linger in voices_ until a
 * later Play sweeps them out.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/ClipProbe.h"

#include <algorithm>

namespace engine {

NullAudioDevice::NullAudioDevice(Clock clock, int channels) : clock_(std::move(clock)), channels_(std::max(channels, 1))
{
}

ClipId NullAudioDevice::LoadClip(std::span<const uint8_t> bytes)
{
    auto info = ClipProbe::Probe(bytes);
    if (!info)
        return kNoClip;
    return AddClip(info->seconds);
}

ClipId NullAudioDevice::AddClip(double seconds)
{
    ClipId id = nextClip_++;
    clips_[id] = std::max(seconds, 0.0);
    return id;
}

VoiceId NullAudioDevice::Play(ClipId clip, float volume)
{
    auto it = clips_.find(clip);
    if (it == clips_.end())
        return kNoVoice;
    double now = clock_();
    // Sweeping before the count frees the channels of ended voices; otherwise they would still
    // fill the limit.
    std::erase_if(voices_, [now](const auto& entry) { return entry.second.endsAt <= now; });
    if (static_cast<int>(voices_.size()) >= channels_)
        return kNoVoice;
    VoiceId id = nextVoice_++;
    float clamped = std::clamp(volume, 0.0f, 1.0f);
    // A 1.5 second clip started at 2.0 ends at 3.5 and no longer plays at exactly 3.5.
    voices_[id] = Voice{clip, now + it->second, clamped};
    plays_.push_back({clip, id, clamped, now});
    return id;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const
{
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.endsAt <= clock_())
        return nullptr;
    return &it->second;
}

void NullAudioDevice::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::SetVolume(VoiceId voice, float volume)
{
    // Find has proved the entry exists, so the index below cannot insert a new voice.
    if (Find(voice))
        voices_[voice].volume = std::clamp(volume, 0.0f, 1.0f);
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

float NullAudioDevice::ClipSeconds(ClipId clip) const
{
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0.0f : static_cast<float>(it->second);
}

float NullAudioDevice::Volume(VoiceId voice) const
{
    const Voice* found = Find(voice);
    return found ? found->volume : -1.0f;
}

int NullAudioDevice::PlayingCount() const
{
    double now = clock_();
    // The map's size would also count ended voices not yet swept out.
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [now](const auto& entry) { return entry.second.endsAt > now; }));
}

} // namespace engine
