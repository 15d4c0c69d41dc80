/*
 * Decodes pictures on their own threads and hands each result out at most once. Start copies the
 * bytes into a Job and launches Run on it; Take looks a job up by equal bytes and denominator, not
 * by label, and joins its thread before reading the picture. Forget joins whatever is left and
 * clears the labels, so they can be started again. One Jobs object holds it all, its mutex
 * guarding the list and the label set.
 */
#include "engine/media/DecodeAhead.h"

#include "engine/media/JpegReduced.h"
#include "engine/routine/BackgroundWork.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A worker's own decode must not wait for itself.
thread_local bool tOnWorker = false;

struct Job {
    std::vector<uint8_t> bytes;
    int denominator = 1;
    std::optional<ImageData> image;
    std::thread worker;
};

struct Jobs {
    std::mutex mutex;
    std::list<std::unique_ptr<Job>> pending;
    std::set<std::string> started;
    std::atomic<int> count{0};

    // Destroying a std::thread that is still joinable ends the process, so jobs nobody took are
    // joined at exit.
    ~Jobs()
    {
        for (auto& job : pending)
            if (job->worker.joinable())
                job->worker.join();
    }
};

Jobs& All()
{
    static Jobs jobs;
    return jobs;
}

void Run(Job* job)
{
    tOnWorker = true;
    job->image = job->denominator == 1 ? ImageData::Decode(job->bytes) : DecodeJpegReduced(job->bytes, job->denominator);
    BackgroundWork::End();
}

} // namespace

void DecodeAhead::Start(const std::string& label, std::span<const uint8_t> bytes, int denominator)
{
    Jobs& jobs = All();
    std::lock_guard lock(jobs.mutex);
    if (!jobs.started.insert(label).second)
        return;
    auto job = std::make_unique<Job>();
    job->bytes.assign(bytes.begin(), bytes.end());
    job->denominator = denominator;
    BackgroundWork::Begin();
    // The worker keeps this raw pointer; moving the unique_ptr into the list leaves the Job itself
    // where it is on the heap.
    job->worker = std::thread(Run, job.get());
    jobs.pending.push_back(std::move(job));
    ++jobs.count;
}

std::optional<std::optional<ImageData>> DecodeAhead::Take(std::span<const uint8_t> bytes, int denominator)
{
    Jobs& jobs = All();
    if (tOnWorker || jobs.count.load() == 0)
        return std::nullopt;
    std::unique_ptr<Job> job;
    {
        std::lock_guard lock(jobs.mutex);
        auto it = std::find_if(jobs.pending.begin(), jobs.pending.end(), [&](const std::unique_ptr<Job>& j) {
            return j->denominator == denominator && std::ranges::equal(j->bytes, bytes);
        });
        if (it == jobs.pending.end())
            return std::nullopt;
        // Unlinked under the lock so that two callers with equal bytes cannot join the same
        // thread; the join waits until the lock is released, so a slow decode does not hold up
        // Start.
        job = std::move(*it);
        jobs.pending.erase(it);
        --jobs.count;
    }
    job->worker.join();
    return std::move(job->image);
}

void DecodeAhead::Forget()
{
    Jobs& jobs = All();
    std::list<std::unique_ptr<Job>> dropped;
    {
        std::lock_guard lock(jobs.mutex);
        dropped.swap(jobs.pending);
        jobs.started.clear();
        jobs.count = 0;
    }
    for (auto& job : dropped)
        job->worker.join();
}

} // namespace engine
