#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   engine::Routine Deal(GameControl* self)
//   {
//       for (auto* card : self->cards) {
//           card->FlyHome();
//           co_await engine::WaitForSeconds(0.05f);   // game time
//       }
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([self] { return self->flights == 0; });
//       co_await OtherRoutine();                        // runs it to its end
//   }
//
//   RoutineHandle h = component->StartRoutine(Deal(this));
//   component->StopRoutine(h);
//
// A started routine runs at once up to its first wait. It belongs to its
// component and is stopped (its frame destroyed) when the component is
// destroyed or disabled, or its object deactivated.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineEntry;
}

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };

struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> parent; // the routine awaiting this one, if any
        detail::RoutineEntry* entry = nullptr;
        Wait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child until its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset()
    {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A weak handle on a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> entry) : entry_(std::move(entry)) {}
    bool IsRunning() const;
    void Stop();

private:
    friend class RoutineScheduler;
    std::weak_ptr<detail::RoutineEntry> entry_;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
} // namespace detail

inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {{WaitKind::GameSeconds, seconds, {}}}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) { return {{WaitKind::RealSeconds, seconds, {}}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition)
{
    return {{WaitKind::Until, 0, std::move(condition)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition)
{
    return WaitUntil([c = std::move(condition)] { return !c(); });
}
// Waits until another started routine has ended.
inline detail::WaitAwaiter WaitFor(RoutineHandle other)
{
    return WaitUntil([other] { return !other.IsRunning(); });
}

} // namespace engine
