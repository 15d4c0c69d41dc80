#pragma once
// Actions for the main thread, posted from any thread:
//
//   engine.MainQueue().Post([=] { OnAdLoaded(); });            // next frame
//   engine.MainQueue().PostDelayed(2.5, [=] { Retry(); });      // after 2.5 s of real time
//
// The frame loop runs due actions at the start of each frame. A waiting loop
// is woken through the wake hook when an action arrives from another thread.
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    void Post(Action action) { PostDelayed(0, std::move(action)); }
    void PostDelayed(double seconds, Action action);
    // Runs every action due at `now` (real seconds of the engine clock), in
    // the order they became due, posting order among equals.
    void RunDue(double now);
    std::optional<double> NextDue() const;
    // Called (from the posting thread) whenever an action is posted.
    void SetWakeHook(std::function<void()> hook);

private:
    struct Entry {
        double due; // engine real time; negative: relative delay still to be fixed
        double delay;
        unsigned long sequence;
        Action action;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    unsigned long nextSequence_ = 0;
    double lastNow_ = 0;
    std::function<void()> wake_;
};

} // namespace engine
