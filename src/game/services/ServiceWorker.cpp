/*
 * Runs jobs one at a time, in the order given, on a thread the object owns. Run, Stop and Loop
 * share the queue and the stop flag under one mutex. Results go back through Answer to the
 * main-thread queue.
 */
#include "game/services/ServiceWorker.h"

#include "engine/routine/MainThreadQueue.h"

ServiceWorker::ServiceWorker(engine::MainThreadQueue& answers) : answers_(answers), thread_([this] { Loop(); }) {}

ServiceWorker::~ServiceWorker() { Stop(); }

bool ServiceWorker::Run(Job job)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return false;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

// Never call it from a job: the worker would then wait for itself.
void ServiceWorker::RunAndWait(Job job)
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool queued = Run([&] {
        job();
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_one();
    });
    if (!queued)
        return;
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished; });
}

void ServiceWorker::Answer(Job action, double delay) { answers_.PostDelayed(delay, std::move(action)); }

void ServiceWorker::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void ServiceWorker::Loop()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping alone does not end the loop: jobs queued earlier are run first.
        if (jobs_.empty())
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked so that a running job can call Run.
        lock.unlock();
        job();
        lock.lock();
    }
}
