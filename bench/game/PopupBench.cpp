// Opening each popup over the real table: the template made into objects,
// its texts filled, its screen started, and its first frame stepped and drawn
// in software, at the window's default 540 x 960 and at 1080 x 1920 ("Cover"
// is an empty popup: the table and the backdrop alone). Then a second of a
// popup standing still. The closing (instant, untimed) and the destruction at
// the frame's end are outside the figures.
#include "BenchTable.h"

#include "engine/core/Log.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/NavigationEffect.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "game/scenes/Daily_Challenge_Pop.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

using Corvane::ScenesManager::MySceneManager;

const char* const kPopups[] = {
    "Cover",        "{0}/NewGamePopup",         "{0}/VegasModeConfirmPopup", "{0}/GameWinPopup", "{0}/StatisticsPopup",
    "{0}/SetPopup", "{0}/Daily_Challenge_Popup"};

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
    engine::Vec2 screen = state.range(2) == 540 ? engine::Vec2{540, 960} : engine::Vec2{1080, 1920};
    state.SetLabel(std::string(name + (name[0] == '{' ? 4 : 0)) + (draw ? ", drawn at " : ", not drawn at ") +
                   std::to_string(static_cast<int>(screen.x)) + " x " + std::to_string(static_cast<int>(screen.y)));
    t.SetScreen(screen);
    t.Frame(true);
    for (auto _ : state) {
        nlohmann::json cover = {{"name", "Cover"},
                                {"components", {{{"component", "Canvas"}}, {{"component", "BaseScene"}}}}};
        if (!(std::string(name) == "Cover" ? MySceneManager::Get().Popup(cover, "Cover")
                                           : MySceneManager::Get().PopupAuto(name)))
            state.SkipWithError("no such popup");
        t.Frame(draw);
        state.PauseTiming();
        CloseInstantly(t);
        state.ResumeTiming();
    }
    engine::SetLogToStderr(true);
}
BENCHMARK(OpenPopupWithItsFirstFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}, {540, 1080}})
    ->Unit(benchmark::kMillisecond);

// The frames of a popup's slide in and out, drawn as the app draws them at
// the window's default size: the slowest frame must stay under a 60 Hz
// frame's 16.7 ms.
void SlideFrames(benchmark::State& state)
{
    auto& t = SharedTable();
    engine::SetLogToStderr(false);
    t.SetScreen({540, 960});
    const char* name = kPopups[state.range(0)];
    state.SetLabel(std::string(name + 4) + " at 540 x 960");
    auto slide = std::make_shared<Corvane::ScenesManager::SlideEffect>();
    double slowest = 0, total = 0;
    int frames = 0;
    auto timed = [&] {
        auto began = std::chrono::steady_clock::now();
        t.AppFrame();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        slowest = std::max(slowest, ms);
        total += ms;
        ++frames;
    };
    for (auto _ : state) {
        MySceneManager::Get().PopupAuto(name, slide);
        for (int i = 0; i < 16; ++i)
            timed();
        MySceneManager::Get().Close(slide);
        for (int i = 0; i < 12; ++i)
            timed();
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["mean_ms"] = total / std::max(1, frames);
    engine::SetLogToStderr(true);
}
BENCHMARK(SlideFrames)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// Paging the daily calendar a month back and forth: its 42 cells made
// again, the month's data, and the frame drawn at the window's default size.
void PageTheCalendar(benchmark::State& state)
{
    auto& t = SharedTable();
    engine::SetLogToStderr(false);
    t.SetScreen({540, 960});
    auto* calendar = MySceneManager::Get().PopupAuto<Daily_Challenge_Pop>("{0}/Daily_Challenge_Popup");
    if (!calendar) {
        state.SkipWithError("no calendar");
        return;
    }
    t.Frame(true);
    bool back = true;
    for (auto _ : state) {
        if (back)
            calendar->Left_Btn_Click();
        else
            calendar->Right_Btn_Click();
        back = !back;
        t.AppFrame();
    }
    CloseInstantly(t);
    engine::SetLogToStderr(true);
}
BENCHMARK(PageTheCalendar)->Unit(benchmark::kMillisecond);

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
