/*
 * Turns its object about z by speed times elapsed time on each Update, which Awake asks for. Load
 * replaces all three speeds together or, on a missing or malformed value, leaves them as they
 * were.
 */
#include "framework/Extensions/AutomaticRotation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"

#include <cmath>

namespace Corvane::Extensions {

void AutomaticRotation::Load(engine::TemplateContext& context)
{
    if (!context.Has("AngleAndSpeed"))
        return;
    const auto& value = context.Data()["AngleAndSpeed"];
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        context.Warn("AngleAndSpeed wants three numbers");
        return;
    }
    AngleAndSpeed = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

void AutomaticRotation::Awake() { SetWantsUpdate(true); }

void AutomaticRotation::Update()
{
    float dt = GetEngine().Time().unscaledDeltaTime;
    if (dt <= 0 || AngleAndSpeed.z == 0)
        return;
    // The remainder keeps the angle small, so a long run does not lose float precision: 350 + 100
    // * 0.2 = 370 becomes 10. A negative speed gives negative angles, as fmod keeps the sign.
    float angle = std::fmod(gameObject()->LocalRotation() + AngleAndSpeed.z * dt, 360.0f);
    gameObject()->SetLocalRotation(angle);
}

} // namespace Corvane::Extensions
