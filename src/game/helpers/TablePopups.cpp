#include "game/helpers/TablePopups.h"

#include "engine/core/Log.h"
#include "framework/ScenesManager/MySceneManager.h"

using Corvane::ScenesManager::MySceneManager;

bool TablePopups::Open(const std::string& name)
{
    std::string filled = MySceneManager::FillOrientation(name);
    if (!MySceneManager::HasTemplate(filled)) {
        engine::Log("popup ", filled, " is not available yet");
        return false;
    }
    return MySceneManager::Get().PopupAuto(name) != nullptr;
}
