/*
 * Stops delayed actions, builds scale pulses, and supplies the component and random generator that
 * the header's templates rely on. DelayDo on an object runs its routine on the EmptyScript that
 * Holder finds or adds, and CancelDelay on the object stops the routines of that component. Pulses
 * finish at scale 1, whatever the scale was before.
 */
#include "framework/Extensions/NormalExtensions.h"

#include "engine/tween/TweenOps.h"

namespace Corvane::Extensions {
namespace {

constexpr float kBreatheStep = 0.1f;

// The object must not be null; DOBreathe checks it. The three steps of 0.1 s run one after
// another, 0.3 s in all.
engine::Sequence Pulse(engine::GameObject* object, engine::Vec2 first, engine::Vec2 second)
{
    engine::Sequence pulse = engine::NewSequence();
    pulse.Append(engine::DOScale(object, first, kBreatheStep))
        .Append(engine::DOScale(object, second, kBreatheStep))
        .Append(engine::DOScale(object, engine::Vec2{1, 1}, kBreatheStep))
        .SetTarget(object)
        .SetUpdate(true);
    return pulse;
}

} // namespace

void NormalExtensions::CancelDelay(engine::Component* host)
{
    if (host)
        host->StopAllRoutines();
}

void NormalExtensions::CancelDelay(engine::GameObject* host)
{
    if (!host)
        return;
    // Looks the component up without Holder, so cancelling does not add one to an object that had
    // no delays.
    if (auto* holder = host->GetComponent<Helpers::EmptyScript>())
        holder->StopAllRoutines();
}

engine::Sequence NormalExtensions::DOBreathe(engine::GameObject* object)
{
    if (!object)
        return {};
    return Pulse(object, {0.95f, 1.05f}, {1.05f, 0.95f});
}

engine::Sequence NormalExtensions::DOBreatheY(engine::GameObject* object)
{
    if (!object)
        return {};
    engine::Sequence pulse = engine::NewSequence();
    pulse.Append(engine::DOScaleY(object, 1.05f, kBreatheStep))
        .Append(engine::DOScaleY(object, 0.95f, kBreatheStep))
        .Append(engine::DOScaleY(object, 1.0f, kBreatheStep))
        .SetTarget(object)
        .SetUpdate(true);
    return pulse;
}

// The object must not be null. Reusing one component lets a single CancelDelay reach all delays
// started on the object.
Helpers::EmptyScript* NormalExtensions::Holder(engine::GameObject* object)
{
    if (auto* holder = object->GetComponent<Helpers::EmptyScript>())
        return holder;
    return object->AddComponent<Helpers::EmptyScript>();
}

std::mt19937_64& NormalExtensions::Random()
{
    // Seeded once, on first use; later picks continue the same sequence.
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

} // namespace Corvane::Extensions
