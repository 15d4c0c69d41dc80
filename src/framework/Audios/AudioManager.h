#pragma once
// The shared sound players. Each lives on its own root object, which screen
// changes leave alone, and plays a clip by name on one of at most five
// sources; a sixth sound cuts off the oldest.
//
//   AudioManager::GetSound()->Play("Audio/button");
//   AudioManager::GetSound()->SetVolume(setting.isSound ? 1 : 0);   // 0: Play does nothing
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace Corvane::Audios {

class AudioSource;

class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager)
public:
    static constexpr size_t kMaxSources = 5;
    static constexpr const char* kSoundManagerName = "Sound Manager";
    static constexpr const char* kMusicManagerName = "Music Manager";
    static constexpr const char* kSourceName = "Audio Source";

    // Made on first use (and again after the engine that held it is gone);
    // null while no engine exists.
    static AudioManager* GetSound();
    static AudioManager* GetMusic();

    float volume = 1;

    // Stores the volume and applies it to every source of this player.
    void SetVolume(float value);
    // Plays the sound `name` once on a source and returns this player's
    // object; at volume 0 plays nothing and returns null.
    engine::GameObject* Play(std::string_view name);

    // Sources in the order they were last taken, oldest first.
    std::vector<AudioSource*> SoundEffects() const;

private:
    static AudioManager* GetOrMake(engine::Ref<AudioManager>& holder, const char* objectName);
    AudioSource* TakeSource();

    std::vector<engine::Ref<AudioSource>> soundEffects_;
};

} // namespace Corvane::Audios
