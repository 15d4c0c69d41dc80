#pragma once
// The booster button's glow, shown when the table suggests the booster.
#include "engine/core/ComponentRegistry.h"

class LightMagicControl : public engine::Component {
    ENGINE_COMPONENT(LightMagicControl)
public:
    void StartLightMagic();
    void StopLightMagic();
    bool IsGlowing() const { return glowing_; }

private:
    bool glowing_ = false;
};
