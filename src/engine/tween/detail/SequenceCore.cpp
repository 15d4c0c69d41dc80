/*
 * Plays placed tweens, intervals and callbacks as one timeline driven by TweenCore's clock. Adding
 * only records entries; Layout later turns placements into start times and sorts them. ApplyLoop
 * maps loop time to a timeline position and passes it to PlayForwards or PlayBackwards, which give
 * the nested tweens their local positions. lastPosition_ carries the position from one step to the
 * next and so decides the direction, while the done flags stop callbacks and finished tweens from
 * running twice in a forward pass.
 */
#include "engine/tween/detail/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::detail {

// The ease bends the whole timeline, nested tweens included, so the base default of OutQuad would
// rush the early entries and drag the late ones.
SequenceCore::SequenceCore(TweenManager& manager) : TweenCore(manager) { SetEase(Ease::Linear); }

// A killed sequence is refused too, under the same warning.
bool SequenceCore::CanChange() const
{
    if (IsStarted() || IsKilled()) {
        LogWarning("[Tween] a sequence cannot change once it has started");
        return false;
    }
    return true;
}

bool SequenceCore::Add(Placement placement, std::shared_ptr<TweenCore> tween, float seconds)
{
    if (!CanChange())
        return false;
    if (!tween || tween->IsKilled()) {
        LogWarning("[Tween] a sequence was given a tween that is no longer alive");
        return false;
    }
    // Walks up from this sequence: taking in itself or one of its parents would close a cycle of
    // ownership and of playback.
    bool ancestor = tween.get() == this;
    for (SequenceCore* p = Parent(); p && !ancestor; p = p->Parent())
        ancestor = p == tween.get();
    if (ancestor || tween->IsNested() || tween->IsStarted()) {
        LogWarning("[Tween] a tween joins one sequence, before it has started");
        return false;
    }
    tween->SetParent(this);
    entries_.push_back({placement, std::move(tween), {}, std::max(seconds, 0.0f)});
    order_.reserve(entries_.size());
    laidOut_ = false;
    return true;
}

bool SequenceCore::AddInterval(Placement placement, float seconds)
{
    if (!CanChange())
        return false;
    // An entry with neither tween nor callback is what Layout recognises as an interval.
    entries_.push_back({placement, nullptr, {}, std::max(seconds, 0.0f)});
    order_.reserve(entries_.size());
    laidOut_ = false;
    return true;
}

bool SequenceCore::AddCallback(Placement placement, std::function<void()> callback, float seconds)
{
    // An empty callback is refused without a warning; stored, it would pass for an interval.
    if (!CanChange() || !callback)
        return false;
    entries_.push_back({placement, nullptr, std::move(callback), std::max(seconds, 0.0f)});
    order_.reserve(entries_.size());
    laidOut_ = false;
    return true;
}

// Walks the entries in the order they were added, since a placement depends on those before it.
// Appending 2 s and 1 s gives starts 0 and 2 and a duration of 3; joining 4 s then starts at 2 and
// stretches the duration to 6. A nested sequence is laid out on the way, through SlotLength.
void SequenceCore::Layout() const
{
    if (laidOut_ && IsStarted())
        return;
    double duration = 0;
    double lastStart = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const bool interval = !e.tween && !e.callback;
        // Callbacks take no time, whatever their seconds; for an inserted one, seconds is the
        // start instead.
        e.length = e.tween ? e.tween->SlotLength() : (interval ? e.seconds : 0);
        switch (e.placement) {
        case Placement::Append:
        case Placement::AppendInterval:
            e.start = duration;
            duration += e.length;
            // An interval leaves lastStart alone, so a later Join lines up with the last tween or
            // callback, not with the gap.
            if (!interval)
                lastStart = e.start;
            break;
        case Placement::Prepend:
        case Placement::PrependInterval:
            // Entries already placed move later to make room: starts 0 and 2 become 1 and 3 when 1
            // s is prepended.
            for (size_t j = 0; j < i; ++j)
                entries_[j].start += e.length;
            e.start = 0;
            duration += e.length;
            if (!interval)
                lastStart = 0;
            else
                lastStart += e.length;
            break;
        case Placement::Join:
            e.start = lastStart;
            duration = std::max(duration, e.start + e.length);
            break;
        case Placement::Insert:
            e.start = e.seconds;
            lastStart = e.start;
            duration = std::max(duration, e.start + e.length);
            break;
        }
    }
    // Insertion sort keeps equal starts in placement order and needs no buffer.
    order_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        size_t k = order_.size();
        order_.push_back(i);
        while (k > 0 && entries_[order_[k - 1]].start > entries_[i].start) {
            order_[k] = order_[k - 1];
            --k;
        }
        order_[k] = i;
    }
    duration_ = duration;
    laidOut_ = true;
}

double SequenceCore::LoopDuration() const
{
    Layout();
    return duration_;
}

void SequenceCore::Startup()
{
    Layout();
    for (auto& e : entries_)
        if (e.tween && e.tween->Loops() < 0)
            LogWarning("[Tween] a tween looping forever inside a sequence plays once");
    lastPosition_ = 0;
}

bool SequenceCore::Alive(Entry& entry)
{
    // The caller must pass an entry that holds a tween. One whose target is gone is killed
    // silently here, so its onKill does not run.
    if (entry.tween->IsKilled())
        return false;
    if (!entry.tween->TargetAlive()) {
        entry.tween->Kill(/*silent=*/true);
        return false;
    }
    return true;
}

// The old position is not needed, because the done flags tell what has already run.
void SequenceCore::PlayForwards(double, double to)
{
    for (size_t k = 0; k < order_.size(); ++k) {
        Entry& e = entries_[order_[k]];
        // order_ is sorted by start, so nothing after this entry is due either.
        if (e.start > to + kTimeEpsilon)
            break;
        if (e.done)
            continue;
        if (e.callback) {
            e.done = true;
            e.callback();
            if (IsKilled())
                return;
            continue;
        }
        if (!e.tween)
            continue;
        if (!Alive(e)) {
            e.done = true;
            continue;
        }
        // With a start of 2 and a length of 1, position 2.5 gives 0.5 and position 3.2 gives 1, so
        // a long frame still lands the tween on its end. The lower bound covers a start that is
        // due only by the epsilon.
        const double local = std::clamp(to - e.start, 0.0, e.length);
        e.tween->GotoElapsed(local);
        if (IsKilled())
            return;
        if (e.tween->IsCompleted() || local >= e.length)
            e.done = true;
    }
}

void SequenceCore::PlayBackwards(double from, double to)
{
    // Latest start first, so where tweens share a property the earliest one writes last and its
    // value stands.
    for (size_t k = order_.size(); k-- > 0;) {
        Entry& e = entries_[order_[k]];
        if (e.callback) {
            // Runs a callback when the move reaches or crosses its time from above. One at the old
            // position itself is left out.
            if (!e.done && to <= e.start + kTimeEpsilon && e.start < from - kTimeEpsilon) {
                e.done = true;
                e.callback();
                if (IsKilled())
                    return;
            }
            continue;
        }
        // Untouched: not begun yet, or still wholly behind the new position.
        if (!e.tween || !e.tween->IsStarted() || e.start > from + kTimeEpsilon ||
            e.start + e.length < to - kTimeEpsilon)
            continue;
        if (!Alive(e))
            continue;
        // Goes negative once the position is before the entry, which makes GotoElapsed rewind the
        // tween to its start values: going back to 1.5 gives -0.5 for a start of 2.
        e.tween->GotoElapsed(std::min(to - e.start, e.length));
        if (IsKilled())
            return;
    }
}

void SequenceCore::ApplyLoop(double loopTime, int64_t loop)
{
    // A reversed yoyo loop yields falling positions, and so does an ease that dips, which then
    // plays backwards for a while.
    const double position = EasedProgress(loopTime, loop) * duration_;
    // Standing still at a turning point keeps the direction of the pass.
    if (position > lastPosition_ || (position == lastPosition_ && !IsReversedLoop(loop)))
        PlayForwards(lastPosition_, position);
    else
        PlayBackwards(lastPosition_, position);
    lastPosition_ = position;
}

void SequenceCore::OnLoopBegin(int64_t loop)
{
    for (auto& e : entries_)
        e.done = false;
    if (loopType_ != LoopType::Yoyo) {
        RewindValues();
        return;
    }
    const bool reversed = IsReversedLoop(loop);
    // Starts the pass from its turning point, so that the first ApplyLoop compares against the
    // right end.
    lastPosition_ = reversed ? duration_ : 0;
    // Callbacks at the turning point ran as the last pass ended.
    for (auto& e : entries_)
        if (e.callback && (reversed ? e.start >= duration_ - kTimeEpsilon : e.start <= kTimeEpsilon))
            e.done = true;
}

void SequenceCore::RewindValues()
{
    // Reverse order again, so a property moved by several tweens ends at the start value of the
    // earliest.
    for (size_t k = order_.size(); k-- > 0;) {
        Entry& e = entries_[order_[k]];
        e.done = false;
        if (e.tween && !e.tween->IsKilled())
            e.tween->Rewind();
    }
    lastPosition_ = 0;
}

// Entries stay in the list, since a callback may kill the sequence while a play loop still holds a
// reference to one.
void SequenceCore::OnKilled(bool silent)
{
    for (auto& e : entries_)
        if (e.tween)
            e.tween->Kill(silent);
}

} // namespace engine::detail
