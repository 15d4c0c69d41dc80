#pragma once
// The stand-in analytics service: one JSON line per event,
//   {"name":"GameStep","parameters":{"value":3,"level":1},"time":12.533}
// ("time": the app clock, seconds since launch), appended on a worker thread
// to `folder`/events.jsonl. A log that would pass `rotateBytes` is first
// renamed to events.1.jsonl (the one before it is dropped). A folder that
// cannot be written drops the events, with one log line for the run.
#include "game/services/AnalyticsService.h"
#include "game/services/ServiceWorker.h"

#include <filesystem>
#include <functional>

class EventLogSink final : public AnalyticsService {
public:
    static constexpr std::size_t kRotateBytes = std::size_t{1} << 20;
    static constexpr const char* kFileName = "events.jsonl";
    static constexpr const char* kOldFileName = "events.1.jsonl";

    EventLogSink(engine::MainThreadQueue& answers, std::filesystem::path folder, std::function<double()> appClock,
                 std::size_t rotateBytes = kRotateBytes);

    void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) override;
    // Waits until every event given so far is written (tests, the app's quit).
    void Flush();

private:
    void Write(const std::string& line);

    std::filesystem::path folder_;
    std::function<double()> appClock_;
    std::size_t rotateBytes_;
    bool enabled_ = false;
    bool warned_ = false; // worker only
    ServiceWorker worker_;
};
