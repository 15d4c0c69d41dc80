#pragma once
// Runs the started routines of one engine: resumes each when its wait is
// over, in the order they were started. Routines are usually started through
// Component::StartRoutine; the scheduler is the engine's.
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Component;
class Engine;
class RoutineScheduler;

namespace detail {
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<Routine::promise_type> leaf; // the innermost routine now waiting
    Ref<Component> ownerRef;
    const Component* owner = nullptr;
    Wait wait;
    double waitUntil = 0;  // for timed waits, on the clock of the wait's kind
    int64_t waitFrame = 0; // the frame the wait began in
    bool running = false;
    bool stopped = false;
    bool finished = false;
};
} // namespace detail

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();

    // Owner may be null: the routine then runs until it ends or is stopped.
    RoutineHandle Start(Routine routine, const Component* owner = nullptr);
    void Stop(const RoutineHandle& handle);
    void StopOwner(const Component* owner);
    size_t CountOwnedBy(const Component* owner) const;

    void ResumeFrame(const FrameTime& time);
    void ResumeEndOfFrame();
    bool HasFrameWaiters() const;
    std::optional<double> NextRealWake(const FrameTime& time) const;
    size_t ActiveCount() const;

    // Used by the awaiters.
    void OnWait(detail::RoutineEntry& entry, Wait wait);

private:
    void Resume(detail::RoutineEntry& entry);
    void Sweep();

    Engine& engine_;
    std::vector<std::shared_ptr<detail::RoutineEntry>> entries_;
};

} // namespace engine
