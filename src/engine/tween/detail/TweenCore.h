#pragma once
// Internal: the timing of one tween or sequence, shared by every kind. A
// core is driven by absolute positions (GotoElapsed), so a sequence can move
// its tweens forwards, backwards or rewind them; the manager steps top-level
// cores by their frame's delta.
#include "engine/tween/TweenControls.h"
#include "engine/tween/detail/TweenProperty.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class TweenManager;
}

namespace engine::detail {

class SequenceCore;

// Frame deltas arrive as floats; their sums may fall a hair short of a
// duration that the same frames cover exactly.
constexpr double kTimeEpsilon = 1e-6;

class TweenCore {
public:
    explicit TweenCore(TweenManager& manager) : manager_(manager) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings
    void SetDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
    void SetEase(Ease ease)
    {
        ease_ = ease;
        curve_ = nullptr;
    }
    void SetEaseCurve(EaseCurve curve) { curve_ = curve; }
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetTimeMode(TimeMode mode) { timeMode_ = mode; }
    void SetId(TweenId id) { id_ = std::move(id); }
    void SetTarget(const Object* target);
    // The object whose property the tween writes. It stays guarded whatever
    // SetTarget says later, so a tween never writes into a destroyed object.
    void SetSubject(const Object* subject);
    void SetRelative(bool relative) { relative_ = relative; }
    void SetPaused(bool paused) { paused_ = paused; }
    // From(): value null. Returns false when this kind of tween takes no such value.
    virtual bool ApplyFrom(const TweenValue* value, int channels);

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // State
    bool IsKilled() const { return killed_; }
    bool IsCompleted() const { return completed_; }
    bool IsStarted() const { return started_; }
    bool IsPaused() const { return paused_; }
    bool IsNested() const { return parent_ != nullptr; }
    SequenceCore* Parent() const { return parent_; }
    void SetParent(SequenceCore* parent) { parent_ = parent; }
    TimeMode Mode() const { return timeMode_; }
    const TweenId& Id() const { return id_; }
    const Object* Target() const { return target_; }
    // Whether `object` is its target or the object it animates.
    bool Concerns(const Object* object) const { return object && (object == target_ || object == subject_); }
    bool TargetAlive() const
    {
        return (!hasTarget_ || !targetLife_.expired()) && (!subject_ || !subjectLife_.expired());
    }
    int Loops() const { return loops_; }
    float Delay() const { return delay_; }
    int64_t CompletedLoops() const { return completedLoops_; }
    // Seconds played since the delay ended.
    double Elapsed() const { return position_ > delay_ ? position_ - delay_ : 0; }
    // One loop, no delay.
    virtual double LoopDuration() const { return duration_; }
    // Every loop plus the delay; infinite loops count once (as inside a sequence).
    double SlotLength() const;
    virtual SequenceCore* AsSequence() { return nullptr; }

    // Driving
    // Top level: advances by dt; a Complete() asked for by its own callbacks runs afterwards.
    void Step(double dt);
    // Goes to `position` seconds from the start of the delay, running callbacks on the way.
    void GotoElapsed(double position);
    // Back to the start values, no callbacks (a restarting sequence).
    void Rewind();
    // Jumps to the end with callbacks (the end of the current loop when infinite).
    void CompleteNow();
    // Marks the tween dead; OnKill runs unless silent. Sequences kill their tweens too.
    void Kill(bool silent);

protected:
    // The value at the start is taken here, once.
    virtual void Startup() {}
    // Shows the state at `loopTime` seconds into loop `loop`.
    virtual void ApplyLoop(double loopTime, int64_t loop) = 0;
    // A new loop begins (forwards or, inside a reversing sequence, backwards).
    virtual void OnLoopBegin(int64_t /*loop*/) {}
    virtual void RewindValues() { ApplyLoop(0, 0); }
    virtual void OnKilled(bool /*silent*/) {}
    // Eased progress through a loop, with yoyo reversal; exactly 0 and 1 at the ends.
    double EasedProgress(double loopTime, int64_t loop) const;
    bool IsReversedLoop(int64_t loop) const { return loopType_ == LoopType::Yoyo && loop % 2 == 1; }

    TweenManager& manager_;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;

private:
    float duration_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    Ease ease_ = Ease::OutQuad;
    EaseCurve curve_ = nullptr;
    TimeMode timeMode_ = TimeMode::Scaled;
    TweenId id_;
    const Object* target_ = nullptr;
    std::weak_ptr<char> targetLife_;
    bool hasTarget_ = false;
    const Object* subject_ = nullptr;
    std::weak_ptr<char> subjectLife_;
    SequenceCore* parent_ = nullptr;

    double position_ = 0;
    int64_t loop_ = 0;
    int64_t completedLoops_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool stepping_ = false;
    bool completeRequested_ = false;
};

} // namespace engine::detail
