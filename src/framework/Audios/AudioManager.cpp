/*
 * Plays clips by name on a small pool of child AudioSource objects, with one manager for sounds
 * and one for music, each made on demand. Play takes a source from TakeSource, gives it the clip
 * and the volume, and starts it. The pool list is kept in order of last use, which decides whose
 * sound is cut when it is full.
 */
#include "framework/Audios/AudioManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/Audios/AudioSource.h"
#include "framework/Extensions/NormalExtensions.h"
#include "framework/Loaders/LoaderHelper.h"

#include <algorithm>

namespace Corvane::Audios {
namespace {

engine::Ref<AudioManager> soundManager;
engine::Ref<AudioManager> musicManager;

} // namespace

AudioManager* AudioManager::GetOrMake(engine::Ref<AudioManager>& holder, const char* objectName)
{
    // The reference reads null once its manager is destroyed, so the next call makes a new one.
    if (AudioManager* live = holder.Get())
        return live;
    if (!engine::Engine::Exists())
        return nullptr;
    engine::GameObject* object = engine::Engine::Get().CreateObject(objectName);
    AudioManager* made = object->AddComponent<AudioManager>();
    holder = made;
    return made;
}

AudioManager* AudioManager::GetSound() { return GetOrMake(soundManager, kSoundManagerName); }

AudioManager* AudioManager::GetMusic() { return GetOrMake(musicManager, kMusicManagerName); }

void AudioManager::SetVolume(float value)
{
    volume = std::clamp(value, 0.0f, 1.0f);
    for (auto& ref : soundEffects_)
        if (AudioSource* source = ref.Get())
            source->SetVolume(volume);
}

std::vector<AudioSource*> AudioManager::SoundEffects() const
{
    std::vector<AudioSource*> live;
    for (auto& ref : soundEffects_)
        if (AudioSource* source = ref.Get())
            live.push_back(source);
    return live;
}

AudioSource* AudioManager::TakeSource()
{
    // Dead references go first, so the count covers live sources only and the front one can be
    // used without a null check.
    std::erase_if(soundEffects_, [](const engine::Ref<AudioSource>& ref) { return !ref; });
    AudioSource* source = nullptr;
    // With sources 1 to 5 in the list, a sixth sound stops 1 and leaves the order 2, 3, 4, 5, 1.
    // The choice goes by order of taking, not by which source has fallen silent.
    if (soundEffects_.size() >= kMaxSources) {
        source = soundEffects_.front().Get();
        source->Stop();
        // A delay still pending on this object belongs to the sound just cut and must not act on
        // the new one.
        Extensions::NormalExtensions::CancelDelay(source->gameObject());
        soundEffects_.erase(soundEffects_.begin());
    } else {
        engine::GameObject* child = GetEngine().CreateObject(kSourceName, gameObject());
        source = child->AddComponent<AudioSource>();
    }
    soundEffects_.push_back(source);
    return source;
}

engine::GameObject* AudioManager::Play(std::string_view name)
{
    if (volume <= 0)
        return nullptr;
    AudioSource* source = TakeSource();
    source->clip = Loaders::LoaderHelper::GetAudioClip(name);
    source->SetVolume(volume);
    source->Play();
    // Returned even when the source had no clip or device to play with, so it does not prove that
    // a sound started.
    return gameObject();
}

} // namespace Corvane::Audios
