// The work of each frame of each win celebration on the real table, drawn
// by the software renderer at the window's size: step, drawing and end of
// frame, as the driver counts a frame's work. Counters: the longest, the
// 99th-percentile and the median frame in milliseconds of the thread's own
// processor time (which a busy shared machine does not inflate), and the
// longest in wall time, over every frame from the start of the choreography
// to its callback and one second more. Choreography 0 draws
// the still table afresh every frame, the cost of drawing alone. The second
// argument is the screen's short side; the third 0 for a portrait screen of
// 9:16, 1 for a wide landscape one of 16:9.
//
//   build/bench/game/game_bench --benchmark_filter=Celebration
#include "BenchTable.h"

#include "doubles/WonFoundations.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/boards/CelebrateAnimationControl.h"
#include "game/helpers/GameHelper.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A fresh table screen with the 52 cards on the foundations, as a win leaves them.
GameControl* WonTable(BenchTable& bench, bool landscape)
{
    GameData& data = GameData::Get();
    data.poker_index_list = WonFoundations();
    data.gameState = GameState::Gaming;
    auto* table = Corvane::ScenesManager::MySceneManager::Get().Navigation<GameControl>(
        landscape ? "Horizontal/PlayScene" : "Vertical/PlayScene");
    for (int i = 0; i < 60; ++i)
        bench.AppFrame();
    return table;
}

void CelebrationFrames(benchmark::State& state)
{
    BenchTable& bench = SharedTable();
    float shortSide = static_cast<float>(state.range(1)), longSide = shortSide * 16 / 9;
    bool landscape = state.range(2) == 1;
    bench.SetScreen(landscape ? engine::Vec2{longSide, shortSide} : engine::Vec2{shortSide, longSide});
    GameHelper::is_tip_help_part = true;
    std::vector<double> frames, wall;
    for (auto _ : state) {
        state.PauseTiming();
        WonTable(bench, landscape);
        state.ResumeTiming();
        bool done = state.range(0) == 0;
        CelebrateAnimationControl control;
        if (!done)
            control.animations[state.range(0) - 1]->Play([&done] { done = true; });
        // Choreography 0 is the measure beside them: the still won table drawn afresh for 5 s.
        int after = done ? 300 : 60;
        while (after > 0) {
            auto start = std::chrono::steady_clock::now();
            double cpuStart = ThreadMilliseconds();
            if (state.range(0) == 0)
                bench.engine->MarkDirty();
            bench.AppFrame();
            frames.push_back(ThreadMilliseconds() - cpuStart);
            wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (done)
                --after;
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = static_cast<double>(frames.size()) / state.iterations();
    state.counters["max_ms"] = frames.back();
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["wall_max_ms"] = *std::max_element(wall.begin(), wall.end());
}
BENCHMARK(CelebrationFrames)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {540, 1080}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
