#pragma once
// The controls and fluent settings that every tween handle offers; Tween and
// Sequence both derive from this, so each setter returns the handle's own
// type and chains. A handle is weak: once its tween has completed or been
// killed every call is a no-op and IsActive() is false. Settings are meant to
// be made right after creation, before the first frame steps the tween.
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

#include <functional>
#include <memory>

namespace engine {

class Object;
namespace detail {
class TweenCore;
}

// Restart: every loop runs from the start. Yoyo: every other loop runs
// backwards. Incremental: every loop continues from where the last one ended
// (sequences treat it as Restart).
enum class LoopType { Restart, Yoyo, Incremental };

// Scaled: game time, standing still while the time scale is 0. Unscaled: real time.
enum class TimeMode { Scaled, Unscaled };

template <typename Self> class TweenControls {
public:
    // Made, and neither completed nor killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds of one loop, or of all loops (infinite loops: a negative number). No delay.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended, loops included.
    float Elapsed() const;
    int CompletedLoops() const;
    TweenId Id() const;

    // Removes the tween; with complete, it first jumps to its end and runs its callbacks.
    // OnKill runs in both cases.
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop for infinite loops), runs
    // OnComplete and removes the tween. Tweens inside a sequence follow their
    // sequence and ignore this.
    void Complete();
    void Pause();
    void Play();

    Self& SetEase(Ease ease);
    Self& SetEase(EaseCurve curve);
    Self& SetDelay(float seconds);
    // loops: 1 plays once; -1 plays forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real time, running while the game's time scale is 0.
    Self& SetUpdate(bool unscaledTime);
    Self& SetUpdate(TimeMode mode);
    Self& SetId(TweenId id);
    // The object the tween belongs to: killed silently when it is destroyed,
    // and reached by TweenManager::Kill(target). Object tweens target their
    // object already; setting another target adds to it, the animated object
    // stays guarded and reachable.
    Self& SetTarget(const Object* target);
    // The end value is an offset from the value at the start.
    Self& SetRelative(bool relative = true);
    // Plays from the given end value to the current value; the end value is applied at once.
    Self& From();
    // Plays from `value` to the end value; `value` is applied at once.
    Self& From(float value);
    Self& From(Vec2 value);
    Self& From(Color value);

    // When the delay has ended, once.
    Self& OnStart(std::function<void()> callback);
    // After every step that changed the value.
    Self& OnUpdate(std::function<void()> callback);
    // At the end of every loop.
    Self& OnStepComplete(std::function<void()> callback);
    // At the end of the last loop, once.
    Self& OnComplete(std::function<void()> callback);
    // When the tween goes away: after completing or when killed, but not when
    // its target was destroyed (that kill is silent).
    Self& OnKill(std::function<void()> callback);

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    std::weak_ptr<detail::TweenCore> core_;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

} // namespace engine
