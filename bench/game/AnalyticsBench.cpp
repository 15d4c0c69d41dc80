// What an analytics event costs the main thread: the helper's call with the
// event log's hand-over to its worker (the write itself runs on the worker).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/services/EventLogSink.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void BM_AnalyticsLogEventOnTheMainThread(benchmark::State& state)
{
    engine::SetLogToStderr(false);
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("analytics-bench-" + std::to_string(::getpid()));
    engine::Engine engine;
    engine::Services services;
    engine::ServicesScope scope(services);
    auto sink = std::make_unique<EventLogSink>(engine.MainQueue(), folder, [] { return 1.0; });
    EventLogSink* raw = sink.get();
    AnalyticsHelper::Initialized(std::move(sink), nullptr, true);
    for (int i = 0; i < 100 && !AnalyticsHelper::analytics_initialized; ++i) {
        engine.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    long long step = 0;
    for (auto _ : state) {
        ++step;
        AnalyticsHelper::LogEvent("GameStep",
                                  {{AnalyticsHelper::kParameterValue, step}, {AnalyticsHelper::kParameterLevel, 1}});
        // The worker keeps up between batches, as it does between a player's moves.
        if (step % 256 == 0) {
            state.PauseTiming();
            raw->Flush();
            state.ResumeTiming();
        }
    }
    raw->Flush();
    // The last event timed is the last line written (older lines rotate away).
    std::ifstream in(folder / EventLogSink::kFileName);
    std::string line, last;
    while (std::getline(in, line))
        last = line;
    const bool written = last.find("\"value\":" + std::to_string(step) + ",") != std::string::npos;
    state.counters["last_event_written"] = written ? 1 : 0;
    AnalyticsHelper::Shutdown();
    std::error_code error;
    fs::remove_all(folder, error);
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_AnalyticsLogEventOnTheMainThread)->Unit(benchmark::kMicrosecond);

} // namespace
