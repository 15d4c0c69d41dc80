#pragma once
// The click every button of the game's screens plays (silent while the sound is off).
#include "framework/Audios/AudioManager.h"

inline void PlayButtonSound()
{
    if (auto* sound = Corvane::Audios::AudioManager::GetSound())
        sound->Play("Audio/button");
}
