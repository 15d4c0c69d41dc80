/*
 * Looks up a popup's template under its orientation-filled name, so that Open can stop before the
 * scene manager is asked for one it lacks, and supplies the slide effect.
 */
#include "game/helpers/TablePopups.h"

#include "engine/core/Log.h"
#include "framework/ScenesManager/SlideEffect.h"

#include <memory>

using Corvane::ScenesManager::MySceneManager;

bool TablePopups::Available(const std::string& name)
{
    std::string filled = MySceneManager::FillOrientation(name);
    if (MySceneManager::HasTemplate(filled))
        return true;
    engine::Log("popup ", filled, " is not available yet");
    return false;
}

MySceneManager::Effect TablePopups::Slide() { return std::make_shared<Corvane::ScenesManager::SlideEffect>(); }
