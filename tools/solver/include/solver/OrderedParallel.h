#pragma once
// Runs work(i, thread) for i in [0, n) on `threads` threads and hands the results to
// emit(i, result) on the calling thread in index order, as soon as each next
// one is ready.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace solver {

template <class Result, class Work, class Emit>
void OrderedParallelFor(std::size_t n, int threads, Work work, Emit emit)
{
    threads = std::max(1, std::min<int>(threads, static_cast<int>(std::max<std::size_t>(n, 1))));
    if (threads == 1) {
        for (std::size_t i = 0; i < n; ++i)
            emit(i, work(i, 0));
        return;
    }
    std::vector<std::optional<Result>> results(n);
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            while (true) {
                std::size_t i = next.fetch_add(1);
                if (i >= n)
                    return;
                Result r = work(i, t);
                std::lock_guard<std::mutex> lock(mutex);
                results[i] = std::move(r);
                ready.notify_all();
            }
        });
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::optional<Result> r;
        {
            std::unique_lock<std::mutex> lock(mutex);
            ready.wait(lock, [&] { return results[i].has_value(); });
            r = std::move(results[i]);
            results[i].reset();
        }
        emit(i, std::move(*r));
    }
    for (auto& th : pool)
        th.join();
}

} // namespace solver
