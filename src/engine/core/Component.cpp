/*
 * Keeps a component's own flags and reports changes to the engine, which runs the hooks. The
 * setters store the new value before notifying, because the engine reads the flag back, and
 * without a game object only the flag changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// Needs an attached component, as gameObject_ is not checked here.
Engine& Component::GetEngine() const { return gameObject_->GetEngine(); }

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (gameObject_)
        gameObject_->GetEngine().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Component::SetWantsUpdate(bool wants)
{
    if (wantsUpdate_ == wants)
        return;
    wantsUpdate_ = wants;
    if (gameObject_)
        gameObject_->GetEngine().OnWantsUpdateChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!IsActiveAndEnabled()) {
        LogWarning("routine not started: ", gameObject_ ? gameObject_->Path() : std::string("?"), " is inactive");
        return {};
    }
    // Passing this as the owner is what lets StopAllRoutines, and the engine on disable, find the
    // routine later.
    return GetEngine().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) { GetEngine().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetEngine().Routines().StopOwner(this); }

} // namespace engine
