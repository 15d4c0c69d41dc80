/*
 * Plays the win sound if the alternative theme was chosen and a sound player exists.
 */
#include "game/helpers/DirtHelper.h"

#include "framework/Audios/AudioManager.h"

void DirtHelper::PlayLevelResult()
{
    if (!level_result)
        return;
    if (auto* sound = Corvane::Audios::AudioManager::GetSound())
        sound->Play(kLevelResultSound);
}
