// The table's own work in frame steps (no drawing): a new game with its whole
// deal animation, one tap-move with its flight, and saving and restoring the
// table's links with the store's flush.
#include "BenchTable.h"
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

// NewGame starts a deal that advances only as frames are stepped, so the timed loop runs frames
// until gameState is Ready. The counter divides the frames by the iterations, giving the mean
// length of one deal.
void NewGameWithItsDeal(benchmark::State& state)
{
    auto& t = SharedTable();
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
    auto& t = SharedTable();
    for (auto _ : state) {
        // Dealing and finding the hint stay outside the timing; the clock resumes only for the tap
        // and the frames that carry it out.
        state.PauseTiming();
        t.table->NewGame(false, GameType::Winning_Game);
        while (GameData::Get().gameState != GameState::Ready)
            t.Frame();
        TableHints hints = KlondikeHints::Hint_CC(t.table->Snapshot());
        state.ResumeTiming();
        // Without a hint, card stays null and no tap is made.
        Poker* card = hints.hints.empty() ? nullptr : t.table->PokerAt(hints.hints[0].poker_index);
        if (card)
            t.table->Auto_Find_Poker_Stack(card);
        // The move is over once move_Count has fallen to zero, which takes stepped frames.
        while (t.table->move_Count > 0)
            t.Frame();
    }
}
BENCHMARK(TapMoveWithItsFlight)->Unit(benchmark::kMicrosecond);

void SaveTheTableWithFlush(benchmark::State& state)
{
    auto& t = SharedTable();
    for (auto _ : state)
        t.table->Poker_Save();
}
BENCHMARK(SaveTheTableWithFlush)->Unit(benchmark::kMicrosecond);

void RestoreTheTable(benchmark::State& state)
{
    auto& t = SharedTable();
    // Saving first gives ReadData the present table to load, whatever the earlier benchmarks left
    // behind. The frame after each load is part of the figure.
    t.table->Poker_Save();
    for (auto _ : state) {
        t.table->ReadData();
        t.Frame();
    }
}
BENCHMARK(RestoreTheTable)->Unit(benchmark::kMicrosecond);

} // namespace
