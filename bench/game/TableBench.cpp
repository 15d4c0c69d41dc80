// The table's own work in frame steps (no drawing): a new game with its whole
// deal animation, one tap-move with its flight, and saving and restoring the
// table's links with the store's flush.
#include "engine/assets/AssetProvider.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceClock.h"
#include "engine/store/SqlitePrefsStore.h"
#include "engine/template/TemplateLoader.h"
#include "framework/RegisterFrameworkComponents.h"
#include "game/RegisterGameComponents.h"
#include "game/SoliatireApp.h"
#include "game/boards/Poker.h"
#include "game/datas/GameData.h"
#include "game/helpers/LooseFiles.h"
#include "game/helpers/SolutionHelper.h"
#include "game/rules/HintTable.h"
#include "game/rules/KlondikeHints.h"
#include "game/scenes/GameControl.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

struct Table {
    engine::DirectoryAssetProvider assets{{SOLITAIRE_BINARY_DIR "/content", SOLITAIRE_SOURCE_DIR "/content"}};
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "solitaire-table-bench";
    std::unique_ptr<engine::SqlitePrefsStore> prefs;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::NullAudioDevice> audio;
    engine::DeviceClock clock;
    engine::Services services;
    std::unique_ptr<engine::ServicesScope> scope;
    GameControl* table = nullptr;

    Table()
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "files");
        prefs = std::make_unique<engine::SqlitePrefsStore>(dir / "prefs.sqlite3");
        services.prefs = prefs.get();
        services.assets = &assets;
        services.clock = &clock;
        services.dataDir = dir;
        services.persistentDataPath = dir / "files";
        services.streamingAssetsPath = SOLITAIRE_SOURCE_DIR "/content/files";
        scope = std::make_unique<engine::ServicesScope>(services);
        engine = std::make_unique<engine::Engine>();
        audio = std::make_unique<engine::NullAudioDevice>([this] { return engine->Time().unscaledTime; });
        services.audio = audio.get();
        engine->SetScreenSize({1080, 1920});
        Corvane::RegisterFrameworkComponents();
        RegisterGameComponents();
        engine->CreateObject("boot")->AddComponent<SoliatireApp>();
        while (!GameControl::Get() || GameData::Get().gameState != GameState::Ready)
            Frame();
        table = GameControl::Get();
    }
    void Frame()
    {
        engine->Step(1.0 / 60);
        engine->EndFrame();
    }
};

Table& Shared()
{
    static Table table;
    return table;
}

void NewGameWithItsDeal(benchmark::State& state)
{
    auto& t = Shared();
    int frames = 0;
    for (auto _ : state) {
        t.table->NewGame(false, GameType::Random_Game);
        while (GameData::Get().gameState != GameState::Ready) {
            t.Frame();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(NewGameWithItsDeal)->Unit(benchmark::kMillisecond);

void TapMoveWithItsFlight(benchmark::State& state)
{
    auto& t = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        t.table->NewGame(false, GameType::Winning_Game);
        while (GameData::Get().gameState != GameState::Ready)
            t.Frame();
        TableHints hints = KlondikeHints::Hint_CC(t.table->Snapshot());
        state.ResumeTiming();
        Poker* card = hints.hints.empty() ? nullptr : t.table->PokerAt(hints.hints[0].poker_index);
        if (card)
            t.table->Auto_Find_Poker_Stack(card);
        while (t.table->move_Count > 0)
            t.Frame();
    }
}
BENCHMARK(TapMoveWithItsFlight)->Unit(benchmark::kMicrosecond);

void SaveTheTableWithFlush(benchmark::State& state)
{
    auto& t = Shared();
    for (auto _ : state)
        t.table->Poker_Save();
}
BENCHMARK(SaveTheTableWithFlush)->Unit(benchmark::kMicrosecond);

void RestoreTheTable(benchmark::State& state)
{
    auto& t = Shared();
    t.table->Poker_Save();
    for (auto _ : state) {
        t.table->ReadData();
        t.Frame();
    }
}
BENCHMARK(RestoreTheTable)->Unit(benchmark::kMicrosecond);

} // namespace
