/*
 * Implements the controls shared by Tween and Sequence handles. Each call locks the weak pointer
 * to the core and works on it; if the core is gone, queries return a neutral value and the other
 * calls do nothing. Setters return the handle itself, so a chain survives a tween that has ended.
 * The core holds all settings and callbacks, so copies of a handle control the same tween.
 */
#include "engine/tween/TweenControls.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

using detail::TweenValue;

// A completed tween no longer counts as active unless it is nested in a sequence, where it stays
// active until killed.
template <typename Self> bool TweenControls<Self>::IsActive() const
{
    auto core = core_.lock();
    return core && !core->IsKilled() && !(core->IsCompleted() && !core->IsNested());
}

template <typename Self> bool TweenControls<Self>::IsPlaying() const
{
    auto core = core_.lock();
    // IsActive() is true only if the core exists, and `core` was locked before it, so the pointer
    // cannot be null here.
    return IsActive() && !core->IsPaused();
}

// Gives 0 for a dead handle and -1 when loops are included and their count is negative. A loop of
// 0.5 s played 3 times gives 1.5.
template <typename Self> float TweenControls<Self>::Duration(bool includeLoops) const
{
    auto core = core_.lock();
    if (!core)
        return 0;
    double loop = core->LoopDuration();
    if (!includeLoops)
        return static_cast<float>(loop);
    return core->Loops() < 0 ? -1.0f : static_cast<float>(loop * core->Loops());
}

template <typename Self> float TweenControls<Self>::Elapsed() const
{
    auto core = core_.lock();
    return core ? static_cast<float>(core->Elapsed()) : 0.0f;
}

template <typename Self> int TweenControls<Self>::CompletedLoops() const
{
    auto core = core_.lock();
    return core ? static_cast<int>(core->CompletedLoops()) : 0;
}

template <typename Self> TweenId TweenControls<Self>::Id() const
{
    auto core = core_.lock();
    return core ? core->Id() : TweenId();
}

// The local shared_ptr keeps the core alive through both calls, even if a callback makes its owner
// let go of it. Completion must come first, while the tween is not yet killed.
template <typename Self> void TweenControls<Self>::Kill(bool complete)
{
    auto core = core_.lock();
    if (!core)
        return;
    if (complete)
        core->CompleteNow();
    core->Kill(/*silent=*/false);
}

template <typename Self> void TweenControls<Self>::Complete()
{
    auto core = core_.lock();
    // Completed already: its callbacks are running and the manager removes it afterwards.
    if (!core || core->IsNested() || core->IsCompleted())
        return;
    core->CompleteNow();
    // Asked from its own callback, it completes after its step, in the manager.
    if (core->IsCompleted() && !core->IsKilled())
        core->Kill(/*silent=*/false);
}

template <typename Self> void TweenControls<Self>::Pause()
{
    if (auto core = core_.lock())
        core->SetPaused(true);
}

template <typename Self> void TweenControls<Self>::Play()
{
    if (auto core = core_.lock())
        core->SetPaused(false);
}

template <typename Self> Self& TweenControls<Self>::SetEase(Ease ease)
{
    if (auto core = core_.lock())
        core->SetEase(ease);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::SetEase(EaseCurve curve)
{
    if (auto core = core_.lock())
        core->SetEaseCurve(curve);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::SetDelay(float seconds)
{
    if (auto core = core_.lock())
        core->SetDelay(seconds);
    return Me();
}

// With a negative count, Duration(true) reports -1 instead of a total.
template <typename Self> Self& TweenControls<Self>::SetLoops(int loops, LoopType type)
{
    if (auto core = core_.lock())
        core->SetLoops(loops, type);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::SetUpdate(bool unscaledTime)
{
    return SetUpdate(unscaledTime ? TimeMode::Unscaled : TimeMode::Scaled);
}

template <typename Self> Self& TweenControls<Self>::SetUpdate(TimeMode mode)
{
    if (auto core = core_.lock())
        core->SetTimeMode(mode);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::SetId(TweenId id)
{
    if (auto core = core_.lock())
        core->SetId(std::move(id));
    return Me();
}

template <typename Self> Self& TweenControls<Self>::SetTarget(const Object* target)
{
    if (auto core = core_.lock())
        core->SetTarget(target);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::SetRelative(bool relative)
{
    if (auto core = core_.lock())
        core->SetRelative(relative);
    return Me();
}

namespace {

// A null value with 0 channels stands for From() without an argument; otherwise `channels` is how
// many numbers the value holds: 1 for a float, 2 for a Vec2, 4 for a Color. A dead handle is
// passed over silently, while a refusal by the core is logged.
void ApplyFrom(detail::TweenCore* core, const TweenValue* value, int channels)
{
    if (core && !core->ApplyFrom(value, channels))
        LogWarning("[Tween] From() does not fit this tween (or it has started)");
}

} // namespace

template <typename Self> Self& TweenControls<Self>::From()
{
    // The temporary from lock() lives until the end of this statement, so the raw pointer stays
    // valid during the call.
    ApplyFrom(core_.lock().get(), nullptr, 0);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::From(float value)
{
    TweenValue v = TweenValue::Of(value);
    ApplyFrom(core_.lock().get(), &v, 1);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::From(Vec2 value)
{
    TweenValue v = TweenValue::Of(value);
    ApplyFrom(core_.lock().get(), &v, 2);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::From(Color value)
{
    TweenValue v = TweenValue::Of(value);
    ApplyFrom(core_.lock().get(), &v, 4);
    return Me();
}

// Each event has one slot: a second call replaces the earlier callback. The same holds for the
// four setters below.
template <typename Self> Self& TweenControls<Self>::OnStart(std::function<void()> callback)
{
    if (auto core = core_.lock())
        core->onStart = std::move(callback);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::OnUpdate(std::function<void()> callback)
{
    if (auto core = core_.lock())
        core->onUpdate = std::move(callback);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::OnStepComplete(std::function<void()> callback)
{
    if (auto core = core_.lock())
        core->onStepComplete = std::move(callback);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::OnComplete(std::function<void()> callback)
{
    if (auto core = core_.lock())
        core->onComplete = std::move(callback);
    return Me();
}

template <typename Self> Self& TweenControls<Self>::OnKill(std::function<void()> callback)
{
    if (auto core = core_.lock())
        core->onKill = std::move(callback);
    return Me();
}

// The member templates are defined only in this source file, so each handle type must be
// instantiated here; a new one without its line would fail to link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

} // namespace engine
