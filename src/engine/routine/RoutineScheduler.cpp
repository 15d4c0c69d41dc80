/*
 * Drives coroutines through one shared entry per started routine: root is the outermost frame,
 * leaf the innermost one, which is resumed next. Start runs a routine at once; a wait it awaits
 * lands in OnWait, which records it in the entry, and ResumeFrame or ResumeEndOfFrame resumes the
 * leaf when that wait is over. While a routine runs, stopping it only sets a flag, and Resume
 * destroys the root frame once control is back. Finished entries stay in the list until Sweep.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// ---- Routine ----------------------------------------------------------------

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept
{
    auto& promise = h.promise();
    // An ended child passes control straight to the routine awaiting it. If the entry was stopped
    // meanwhile, by Stop or by an exception, the parent is not resumed and Resume destroys the
    // chain.
    if (promise.parent && !(promise.entry && promise.entry->stopped)) {
        // The parent handle is untyped, but Routine::await_suspend set it from a promise_type
        // handle, so the typed one can be rebuilt from its address.
        if (promise.entry)
            promise.entry->leaf = std::coroutine_handle<promise_type>::from_address(promise.parent.address());
        return promise.parent;
    }
    if (promise.entry)
        promise.entry->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception()
{
    try {
        throw;
    } catch (const std::exception& e) {
        LogError("routine stopped by an exception: ", e.what());
    } catch (...) {
        LogError("routine stopped by an unknown exception");
    }
    // An exception in a child is not rethrown in its parent: the flag ends the whole chain.
    if (entry)
        entry->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept
{
    auto& child = handle_.promise();
    child.parent = awaiting;
    // The child shares its parent's entry, so a wait at any depth is recorded in the same place
    // and leaf follows the nesting.
    child.entry = awaiting.promise().entry;
    if (child.entry)
        child.entry->leaf = handle_;
    return handle_;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h)
{
    RoutineEntry* entry = h.promise().entry;
    if (!entry)
        return;
    entry->leaf = h;
    entry->scheduler->OnWait(*entry, std::move(wait));
}

bool RoutineHandle::IsRunning() const
{
    auto entry = entry_.lock();
    return entry && !entry->finished && !entry->stopped;
}

void RoutineHandle::Stop()
{
    if (auto entry = entry_.lock())
        entry->scheduler->Stop(*this);
}

// ---- Scheduler ----------------------------------------------------------------

RoutineScheduler::~RoutineScheduler()
{
    for (auto& entry : entries_)
        if (entry->root) {
            // Set before the destroy, so a handle asked by a destructor inside the frame already
            // reads as not running.
            entry->stopped = true;
            entry->root.destroy();
            entry->root = {};
        }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner)
{
    if (!routine.Valid())
        return {};
    auto entry = std::make_shared<detail::RoutineEntry>();
    entry->scheduler = this;
    entry->root = routine.Release();
    entry->leaf = entry->root;
    entry->owner = owner;
    if (owner)
        entry->ownerRef = const_cast<Component*>(owner);
    // Must come before Resume: the first co_await finds the entry through the promise.
    entry->root.promise().entry = entry.get();
    entries_.push_back(entry);
    RoutineHandle handle(entry);
    // A routine that never waits is over when this returns, so the handle given back may already
    // read as not running.
    Resume(*entry);
    return handle;
}

void RoutineScheduler::Resume(detail::RoutineEntry& entry)
{
    if (entry.stopped || entry.finished || !entry.root)
        return;
    // Cleared before resuming, since OnWait fills the same field with the next wait during
    // resume().
    entry.wait = {};
    entry.running = true;
    entry.leaf.resume();
    entry.running = false;
    // A frame may be destroyed only while suspended, so a stop asked for from inside the routine
    // takes effect here.
    if ((entry.finished || entry.stopped) && entry.root) {
        entry.root.destroy();
        entry.root = {};
        entry.finished = true;
    }
}

void RoutineScheduler::OnWait(detail::RoutineEntry& entry, Wait wait)
{
    const FrameTime& time = engine_.Time();
    entry.waitFrame = time.frameCount;
    switch (wait.kind) {
    case WaitKind::GameSeconds:
        // At game time 12.0 a wait of 0.5 gives 12.5; the first later frame at or past that
        // resumes the routine.
        entry.waitUntil = time.time + wait.seconds;
        break;
    case WaitKind::RealSeconds:
        entry.waitUntil = time.unscaledTime + wait.seconds;
        break;
    case WaitKind::None:
    case WaitKind::NextFrame:
    case WaitKind::EndOfFrame:
    case WaitKind::Until:
        entry.waitUntil = 0;
        break;
    }
    entry.wait = std::move(wait);
}

void RoutineScheduler::Stop(const RoutineHandle& handle)
{
    auto entry = handle.entry_.lock();
    if (!entry || entry->finished)
        return;
    entry->stopped = true;
    // A running routine, such as one that stops itself, keeps its frame until its next suspension,
    // when Resume destroys it.
    if (!entry->running && entry->root) {
        entry->root.destroy();
        entry->root = {};
        entry->finished = true;
    }
}

void RoutineScheduler::StopOwner(const Component* owner)
{
    if (!owner)
        return;
    for (auto& entry : entries_)
        if (entry->owner == owner && !entry->finished)
            Stop(RoutineHandle(entry));
}

size_t RoutineScheduler::CountOwnedBy(const Component* owner) const
{
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](auto& e) { return e->owner == owner && !e->finished && !e->stopped; });
}

void RoutineScheduler::ResumeFrame(const FrameTime& time)
{
    // Resumed routines may start others, which grows entries_. The copy keeps the loop and the
    // entries valid, and newcomers wait for a later call.
    auto snapshot = entries_;
    for (auto& entry : snapshot) {
        if (entry->finished || entry->stopped || entry->running)
            continue;
        if (entry->owner && !entry->ownerRef) { // owner freed without a destroy hook
            Stop(RoutineHandle(entry));
            continue;
        }
        // A wait begun in frame 10 is first looked at in frame 11, even one of zero seconds or
        // with a condition already true.
        if (entry->waitFrame >= time.frameCount)
            continue; // began waiting in this frame
        bool ready = false;
        switch (entry->wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::EndOfFrame:
            // Left to ResumeEndOfFrame.
            ready = false;
            break;
        case WaitKind::GameSeconds:
            ready = time.time >= entry->waitUntil;
            break;
        case WaitKind::RealSeconds:
            ready = time.unscaledTime >= entry->waitUntil;
            break;
        case WaitKind::Until:
            ready = !entry->wait.condition || entry->wait.condition();
            break;
        }
        if (ready)
            Resume(*entry);
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame()
{
    auto snapshot = entries_;
    // There is no waitFrame test here, so a wait begun earlier in this frame ends in it. A routine
    // that awaits EndOfFrame again is not resumed twice, as the snapshot holds it once.
    for (auto& entry : snapshot)
        if (!entry->finished && !entry->stopped && entry->wait.kind == WaitKind::EndOfFrame)
            Resume(*entry);
    Sweep();
}

void RoutineScheduler::Sweep()
{
    // A running entry stays, because Resume is still using it through a reference.
    std::erase_if(entries_, [](auto& e) { return e->finished && !e->running; });
}

bool RoutineScheduler::HasFrameWaiters() const
{
    for (auto& e : entries_) {
        if (e->finished || e->stopped)
            continue;
        switch (e->wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame:
        case WaitKind::Until:
            return true;
        // Timed waits need no frame of their own; NextRealWake tells when they are due.
        case WaitKind::GameSeconds:
        case WaitKind::RealSeconds:
            break;
        }
    }
    return false;
}

std::optional<double> RoutineScheduler::NextRealWake(const FrameTime& time) const
{
    std::optional<double> wake;
    auto consider = [&](double at) {
        if (!wake || at < *wake)
            wake = at;
    };
    for (auto& e : entries_) {
        if (e->finished || e->stopped)
            continue;
        if (e->wait.kind == WaitKind::RealSeconds)
            consider(e->waitUntil);
        else if (e->wait.kind == WaitKind::GameSeconds && time.timeScale > 0)
            consider(time.unscaledTime + (e->waitUntil - time.time) / time.timeScale);
    }
    return wake;
}

size_t RoutineScheduler::ActiveCount() const
{
    return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished && !e->stopped; });
}

} // namespace engine
