#pragma once
// A thread of its own for a stand-in outside service: jobs run there in
// order, and a job answers the game by posting to the main-thread queue.
// Stop() (or the destructor) lets the jobs already given finish, then joins;
// the owner stops it before the engine, and its queue, go away.
//
//   ServiceWorker worker(engine.MainQueue());
//   worker.Run([&worker] { auto answer = Work(); worker.Answer([answer] { Use(answer); }); });
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {
class MainThreadQueue;
}

class ServiceWorker {
public:
    using Job = std::function<void()>;

    explicit ServiceWorker(engine::MainThreadQueue& answers);
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    // False once stopped (the job is dropped).
    bool Run(Job job);
    // Runs the job on the worker and waits for it: for quick jobs whose
    // answers must reach the main-thread queue before the next frame.
    void RunAndWait(Job job);
    // From a job: runs `action` on the main thread, `delay` real seconds from now.
    void Answer(Job action, double delay = 0);
    void Stop();

private:
    void Loop();

    engine::MainThreadQueue& answers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};
