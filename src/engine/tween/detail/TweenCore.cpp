/*
 * Turns an absolute position in seconds into delay, loop number and time within the loop, and runs
 * the user callbacks on the way. Step feeds GotoElapsed for top-level cores, while a sequence
 * calls it directly for its nested ones; ApplyLoop, OnLoopBegin and RewindValues let the derived
 * kinds show the result. A callback may kill the core, so killed_ is checked again before going
 * on.
 */
#include "engine/tween/detail/TweenCore.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void TweenCore::SetDelay(float seconds)
{
    // Positions count from the start of the delay, so changing it later would shift the time
    // already played.
    if (!started_)
        delay_ = seconds > 0 ? seconds : 0;
}

void TweenCore::SetLoops(int loops, LoopType type)
{
    // Negative means forever and 0 becomes 1, so loops_ is never 0.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void TweenCore::SetTarget(const Object* target)
{
    target_ = target;
    hasTarget_ = target != nullptr;
    targetLife_ = target ? target->LifeToken() : std::weak_ptr<char>();
}

void TweenCore::SetSubject(const Object* subject)
{
    subject_ = subject;
    subjectLife_ = subject ? subject->LifeToken() : std::weak_ptr<char>();
}

bool TweenCore::ApplyFrom(const TweenValue*, int) { return false; }

// The delay counts once, not per loop: 0.5 s delay, 2 s duration and 3 loops make 6.5.
double TweenCore::SlotLength() const { return delay_ + LoopDuration() * (loops_ < 0 ? 1 : loops_); }

double TweenCore::EasedProgress(double loopTime, int64_t loop) const
{
    double d = LoopDuration();
    double t = d > 0 ? loopTime / d : 1;
    // Reversing before easing makes the way back retrace the same curve: 0.5 s into a reversed 2 s
    // loop is eased at 0.75.
    if (IsReversedLoop(loop))
        t = 1 - t;
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // Linear stays in double, so a long sequence's timeline keeps its precision.
    if (!curve_ && ease_ == Ease::Linear)
        return t;
    float f = static_cast<float>(t);
    return curve_ ? curve_(f) : EaseValue(ease_, f);
}

void TweenCore::Step(double dt)
{
    stepping_ = true;
    GotoElapsed(position_ + dt);
    // Cleared before the deferred completion, or CompleteNow would only record the request again.
    stepping_ = false;
    if (completeRequested_ && !killed_) {
        completeRequested_ = false;
        CompleteNow();
    }
}

void TweenCore::GotoElapsed(double position)
{
    if (killed_)
        return;
    position_ = position;
    if (position < delay_) {
        // Only a reversing sequence comes back here; a tween before its start shows its start.
        if (started_) {
            loop_ = 0;
            completedLoops_ = 0;
            completed_ = false;
            RewindValues();
        }
        return;
    }
    if (!started_) {
        // Startup comes before onStart, so the starting value is read before user code can change
        // it.
        started_ = true;
        Startup();
        if (onStart)
            onStart();
        if (killed_)
            return;
    }

    const double d = LoopDuration();
    const double local = position - delay_;
    const bool finite = loops_ > 0;
    // A loop without length completes at once, even when set to repeat forever.
    if (d <= 0 || (finite && local >= d * loops_ - kTimeEpsilon)) {
        if (completed_)
            return;
        const int64_t last = finite ? loops_ - 1 : 0;
        // A jump over several loops finishes the current one and goes straight to the last; those
        // between are not played, and onStepComplete runs once.
        if (last > loop_) {
            ApplyLoop(d, loop_);
            if (killed_)
                return;
            loop_ = last;
            OnLoopBegin(last);
            if (killed_)
                return;
        }
        ApplyLoop(d, last);
        if (killed_)
            return;
        completed_ = true;
        completedLoops_ = last + 1;
        if (onUpdate)
            onUpdate();
        if (!killed_ && onStepComplete)
            onStepComplete();
        if (!killed_ && onComplete)
            onComplete();
        return;
    }

    completed_ = false;
    // With d = 2, a local time of 5 is loop 2 at 1 s. At 1.9999995 the epsilon already gives loop
    // 1, and the clamp below turns the slightly negative time into 0.
    int64_t loop = static_cast<int64_t>(std::floor((local + kTimeEpsilon) / d));
    loop = std::max<int64_t>(loop, 0);
    if (finite)
        loop = std::min<int64_t>(loop, loops_ - 1);
    const double loopTime = std::clamp(local - static_cast<double>(loop) * d, 0.0, d);
    if (loop != loop_) {
        const bool forwards = loop > loop_;
        if (forwards) {
            // Finish the loop being left, so a sequence runs everything in it.
            ApplyLoop(d, loop_);
            if (killed_)
                return;
        }
        loop_ = loop;
        completedLoops_ = loop;
        // Must precede the ApplyLoop for the new loop, since a restarting sequence rewinds its
        // tweens here.
        OnLoopBegin(loop);
        if (killed_)
            return;
        if (forwards && onStepComplete) {
            onStepComplete();
            if (killed_)
                return;
        }
    }
    ApplyLoop(loopTime, loop);
    if (!killed_ && onUpdate)
        onUpdate();
}

// started_ stays set, so a replay keeps the starting value first read and does not run onStart
// again.
void TweenCore::Rewind()
{
    if (!started_ || killed_)
        return;
    position_ = 0;
    loop_ = 0;
    completedLoops_ = 0;
    completed_ = false;
    RewindValues();
}

void TweenCore::CompleteNow()
{
    // A nested tween ignores this, as its position belongs to the parent.
    if (killed_ || completed_ || parent_)
        return;
    if (stepping_) {
        completeRequested_ = true;
        return;
    }
    // Makes an endless tween finite, ending with the current loop: in loop 3 it becomes 4 loops.
    // The cap keeps the count within int.
    if (loops_ < 0)
        loops_ = static_cast<int>(std::min<int64_t>(loop_ + 1, 1 << 30));
    GotoElapsed(delay_ + LoopDuration() * loops_);
}

void TweenCore::Kill(bool silent)
{
    if (killed_)
        return;
    // Set first, so a Kill from within the callbacks returns at once. A sequence's tweens run
    // their onKill before its own.
    killed_ = true;
    OnKilled(silent);
    if (!silent && onKill)
        onKill();
}

} // namespace engine::detail
