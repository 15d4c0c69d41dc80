#pragma once
// Opens the game's popups by template name ("{0}/SetPopup", filled by the
// orientation), with the popups' slide. A popup whose template is not in the
// content opens nothing, with a log line.
//
//   TablePopups::Open("{0}/StatisticsPopup");
//   if (auto* confirm = TablePopups::Open<VegasModeConfirmPopup>("{0}/VegasModeConfirmPopup"))
//       confirm->BaseStart(flip);
#include "framework/ScenesManager/MySceneManager.h"

#include <string>

class TablePopups {
public:
    // The opened popup's screen, or null.
    template <typename T = Corvane::ScenesManager::BaseScene> static T* Open(const std::string& name)
    {
        if (!Available(name))
            return nullptr;
        return Corvane::ScenesManager::MySceneManager::Get().PopupAuto<T>(name, Slide());
    }

private:
    static bool Available(const std::string& name);
    static Corvane::ScenesManager::MySceneManager::Effect Slide();
};
