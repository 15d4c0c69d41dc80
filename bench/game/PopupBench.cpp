// Opening each popup over the real table: the template made into objects,
// its texts filled, its screen started, and its first frame stepped and drawn
// in software at 1080 x 1920; then a still popup's frame, drawn and not.
// The closing (instant, untimed) and the destruction at the frame's end are
// outside the figure.
#include "BenchTable.h"

#include "engine/core/Log.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/NavigationEffect.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using Corvane::ScenesManager::MySceneManager;

const char* const kPopups[] = {"{0}/NewGamePopup", "{0}/VegasModeConfirmPopup", "{0}/GameWinPopup",
                               "{0}/StatisticsPopup", "{0}/SetPopup"};

void CloseInstantly(BenchTable& t)
{
    MySceneManager::Get().CloseAll(std::make_shared<Corvane::ScenesManager::NavigationEffect>());
    t.Frame();
}

void OpenPopupWithItsFirstFrame(benchmark::State& state)
{
    auto& t = SharedTable();
    engine::SetLogToStderr(false);
    const char* name = kPopups[state.range(0)];
    bool draw = state.range(1) != 0;
    state.SetLabel(std::string(name + 4) + (draw ? ", drawn" : ", not drawn"));
    t.Frame(true);
    for (auto _ : state) {
        if (!MySceneManager::Get().PopupAuto(name))
            state.SkipWithError("no such popup");
        t.Frame(draw);
        state.PauseTiming();
        CloseInstantly(t);
        state.ResumeTiming();
    }
    engine::SetLogToStderr(true);
}
BENCHMARK(OpenPopupWithItsFirstFrame)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// A second of a popup standing still, frame by frame as the app runs them
// (drawn only when something changed), beside a second of the still table.
void StillSecond(benchmark::State& state)
{
    auto& t = SharedTable();
    engine::SetLogToStderr(false);
    bool popup = state.range(0) != 0;
    if (popup)
        MySceneManager::Get().PopupAuto("{0}/SetPopup");
    for (int i = 0; i < 150; ++i)
        t.AppFrame(); // the slides and the first drawings are over
    state.SetLabel(popup ? "settings over the table" : "the table alone");
    int drawn = 0;
    for (auto _ : state)
        for (int i = 0; i < 60; ++i)
            drawn += t.AppFrame() ? 1 : 0;
    state.counters["drawn_frames"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
    CloseInstantly(t);
    engine::SetLogToStderr(true);
}
BENCHMARK(StillSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
