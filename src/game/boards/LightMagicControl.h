#pragma once
// The booster button's glow, shown when the table suggests the booster:
// its picture pulses for 5 s of real time, so a paused table still shows it.
#include "engine/core/ComponentRegistry.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

class LightMagicControl : public engine::Component {
    ENGINE_COMPONENT(LightMagicControl)
public:
    engine::GameObject* light_background = nullptr;

    void Load(engine::TemplateContext& context) override;
    void StartLightMagic();
    void StopLightMagic();
    bool IsGlowing() const { return glowing_; }

private:
    engine::Routine LightMagic();
    engine::RoutineHandle routine_;
    bool glowing_ = false;
};
