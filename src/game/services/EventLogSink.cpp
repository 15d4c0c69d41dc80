/*
 * Turns events into JSON lines and appends them to a file away from the main thread. LogEvent
 * stamps the time and queues a job, the job formats the line, and Write rotates, appends and
 * reports the first failure. Flush queues a job of its own behind the earlier ones and waits for
 * it.
 */
#include "game/services/EventLogSink.h"

#include "engine/core/Log.h"

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

EventLogSink::EventLogSink(engine::MainThreadQueue& answers, fs::path folder, std::function<double()> appClock,
                           std::size_t rotateBytes)
    : folder_(std::move(folder)), appClock_(std::move(appClock)), rotateBytes_(rotateBytes), worker_(answers)
{
}

void EventLogSink::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters)
{
    if (!enabled_)
        return;
    // Read here and not in the job, so that a wait in the queue does not shift the event's time.
    double time = appClock_ ? appClock_() : 0.0;
    // The line is made on the worker: the main thread only hands the event over.
    worker_.Run([this, name, parameters = std::move(parameters), time] {
        nlohmann::ordered_json line = {{"name", name}, {"parameters", nlohmann::ordered_json::object()}};
        for (const AnalyticsParameter& parameter : parameters)
            line["parameters"][parameter.name] = parameter.value;
        // Keeps milliseconds: 12.53349 becomes 12.533.
        line["time"] = std::round(time * 1000) / 1000;
        Write(line.dump() + "\n");
    });
}

void EventLogSink::Flush()
{
    std::mutex mutex;
    std::condition_variable done;
    bool written = false;
    // The job refers to this function's locals, so Flush must not return before it has run.
    // Notifying with the mutex held keeps the waiter from leaving and destroying them too early.
    bool queued = worker_.Run([&] {
        std::lock_guard lock(mutex);
        written = true;
        done.notify_one();
    });
    // Waiting for a job that was not queued would never end.
    if (!queued)
        return;
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return written; });
}

void EventLogSink::Write(const std::string& line)
{
    std::error_code error;
    fs::create_directories(folder_, error);
    const fs::path file = folder_ / kFileName;
    auto size = fs::file_size(file, error);
    // A missing file sets the error and skips the rotation. With the default limit of 1048576, a
    // line that brings the file to exactly that size still fits.
    if (!error && size + line.size() > rotateBytes_)
        fs::rename(file, folder_ / kOldFileName, error);
    std::FILE* out = std::fopen(file.c_str(), "ab");
    bool ok = out && std::fwrite(line.data(), 1, line.size(), out) == line.size();
    // Buffered bytes may be written only at fclose, so its result counts too. It stands left of
    // the && so that the file is closed even after a failed write.
    if (out)
        ok = std::fclose(out) == 0 && ok;
    if (ok || warned_)
        return;
    warned_ = true;
    std::string where = file.string();
    worker_.Answer(
        [where] { engine::LogWarning("[Analytics] the event log ", where, " cannot be written; events are dropped"); });
}
