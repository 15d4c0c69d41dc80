#pragma once
// One voice of a sound player: the clip it plays, its volume, and the voice
// on the installed audio device while it sounds. Stopping or destroying the
// source silences its voice.
//
//   source->clip = LoaderHelper::GetAudioClip("Audio/button");
//   source->SetVolume(0.5f);
//   source->Play();
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace Corvane::Audios {

class AudioSource : public engine::Component {
    ENGINE_COMPONENT(AudioSource)
public:
    engine::ClipId clip = engine::kNoClip;

    float Volume() const { return volume_; }
    // Also changes the sound now playing.
    void SetVolume(float volume);
    // Plays the clip once from its start, cutting what this source played before.
    void Play();
    void Stop();
    bool IsPlaying() const;
    engine::VoiceId Voice() const { return voice_; }

    void OnDestroy() override;

private:
    float volume_ = 1;
    engine::VoiceId voice_ = engine::kNoVoice;
};

} // namespace Corvane::Audios
