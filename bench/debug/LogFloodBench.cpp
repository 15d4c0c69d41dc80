// One frame of the console at 60 frames a second while the app logs 10,000
// messages a second (167 a frame), for 10 s of frames, beside the same frame
// with no messages; the log view open, as a developer watching the flood has it.
#include "debug/DebugConsole.h"
#include "debug/DebugHelper.h"
#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RegisterEngineComponents.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFramesOfTenSeconds = 600;
constexpr int kMessagesPerFrame = 10'000 / 60 + 1;

void Frames(benchmark::State& state, int messagesPerFrame)
{
    engine::RegisterEngineComponents();
    engine::DirectoryAssetProvider assets{{SOLITAIRE_SOURCE_DIR "/content"}};
    engine::Services services;
    services.assets = &assets;
    engine::ServicesScope scope{services};
    engine::Engine engine;
    DebugConsole::Install(engine, false);
    engine::SetLogToStderr(false);
    DebugHelper* console = DebugHelper::Initialized();
    console->gameObject()->Find("DebugButton")->GetComponent<engine::Button>()->Press();
    int sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < messagesPerFrame; ++i)
            engine::LogWarning("flood message ", sent++);
        engine.Step(1.0 / 60);
        engine.EndFrame();
    }
    state.counters["kept"] = static_cast<double>(console->logs.Records().size());
    engine::SetLogToStderr(true);
}

void BM_ConsoleFrameUnderLogFlood(benchmark::State& state) { Frames(state, kMessagesPerFrame); }
void BM_ConsoleFrameWithoutMessages(benchmark::State& state) { Frames(state, 0); }

} // namespace

BENCHMARK(BM_ConsoleFrameUnderLogFlood)->Iterations(kFramesOfTenSeconds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsoleFrameWithoutMessages)->Iterations(kFramesOfTenSeconds)->Unit(benchmark::kMicrosecond);
