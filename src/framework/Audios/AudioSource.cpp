/*
 * Drives one voice on the current audio device, looking the device up on each call because it may
 * be absent. voice_ holds kNoVoice whenever nothing was started or Stop has run; a clip that ends
 * by itself leaves its id there, so IsPlaying asks the device.
 */
#include "framework/Audios/AudioSource.h"

#include "engine/core/Services.h"

#include <algorithm>

namespace Corvane::Audios {

void AudioSource::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (engine::AudioDevice* audio = engine::Current().audio; audio && voice_ != engine::kNoVoice)
        audio->SetVolume(voice_, volume_);
}

void AudioSource::Play()
{
    // Runs before voice_ is overwritten, or the old voice could no longer be stopped. It also
    // silences the source when there is no clip to play.
    Stop();
    engine::AudioDevice* audio = engine::Current().audio;
    if (!audio || clip == engine::kNoClip)
        return;
    voice_ = audio->Play(clip, volume_);
}

void AudioSource::Stop()
{
    if (voice_ == engine::kNoVoice)
        return;
    // The device may have gone with its services; voice ids are never reused, so skipping is safe.
    if (engine::AudioDevice* audio = engine::Current().audio)
        audio->Stop(voice_);
    voice_ = engine::kNoVoice;
}

bool AudioSource::IsPlaying() const
{
    engine::AudioDevice* audio = engine::Current().audio;
    return audio && voice_ != engine::kNoVoice && audio->IsPlaying(voice_);
}

void AudioSource::OnDestroy() { Stop(); }

} // namespace Corvane::Audios
