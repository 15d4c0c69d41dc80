#pragma once
// The offer of a rewarded video when no booster is left: watched to the end
// it gives two boosters and runs the opener's action (which uses one).
// The opener calls StartMagicVideo(action) right after opening.
#include "engine/core/ComponentRegistry.h"
#include "framework/ScenesManager/BaseScene.h"

#include <functional>

class MagicVideoScene : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(MagicVideoScene)
public:
    void BaseStart() override {}
    void BaseDestroy() override {}
    void StartMagicVideo(std::function<void()> action);

private:
    void Cancel();
    void Watch();
    std::function<void()> action_;
    // A second tap while the popup slides away does nothing.
    bool answered_ = false;
};
