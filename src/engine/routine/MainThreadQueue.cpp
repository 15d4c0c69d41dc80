/*
 * Keeps posted actions under a mutex, each with an absolute due time, and hands those that are due
 * to the caller of RunDue. The wake hook and the actions run with the mutex released, so either
 * may call back into the queue.
 */
#include "engine/routine/MainThreadQueue.h"

#include <algorithm>

namespace engine {

void MainThreadQueue::PostDelayed(double seconds, Action action)
{
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        // The poster may not know the engine clock; the delay counts from the last frame seen.
        entries_.push_back({lastNow_ + std::max(0.0, seconds), seconds, nextSequence_++, std::move(action)});
        wake = wake_;
    }
    if (wake)
        wake();
}

void MainThreadQueue::RunDue(double now)
{
    std::vector<Entry> due;
    {
        std::lock_guard lock(mutex_);
        lastNow_ = now;
        // Entries still to come move to the front: at now = 5, dues 4, 7, 5 become 7, 4, 5 and the
        // tail 4, 5 is taken.
        auto split =
            std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
        entries_.erase(split, entries_.end());
    }
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    // An action that posts again adds to entries_, not to due, so the new one waits for a later
    // call.
    for (auto& entry : due)
        entry.action();
}

std::optional<double> MainThreadQueue::NextDue() const
{
    std::lock_guard lock(mutex_);
    std::optional<double> next;
    for (auto& e : entries_)
        if (!next || e.due < *next)
            next = e.due;
    return next;
}

void MainThreadQueue::SetWakeHook(std::function<void()> hook)
{
    std::lock_guard lock(mutex_);
    wake_ = std::move(hook);
}

} // namespace engine
