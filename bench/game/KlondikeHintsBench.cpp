// The hint searches on a full table in mid-game. Each should stay well under
// 20 microseconds: the useful-move test runs after every draw and a hint
// request may come every frame of the countdown.
#include "game/rules/HintTableText.h"
#include "game/rules/KlondikeHints.h"

#include <benchmark/benchmark.h>

namespace {

// 52 cards: four foundations started, a fanned waste, a half-used stock,
// long face-up runs and face-down cards left under four piles.
constexpr const char* kMidGame = "F0: As 2s ; F1: Ah ; F3: Ad 2d ;"
                                 "W: 3d 8c Qh 5c 9d 2h ; S: Kd 4c Td 7h Js 6c 3c Jh 9s ;"
                                 "P6: Ks Qd Jc Th 9c 8d ; P7: 4h* Kh Qs Jd Tc 9h 8s 7d 6s 5h 4s ;"
                                 "P8: 2c* 7c* 6d ; P9: Ac* 5s* Ts* 8h ; P10: Kc* 3s* 7s 6h ;"
                                 "P11: 4d* 3h* Qc ; P12: 5d";

// The same cards with nothing to do on the tableau: the useful-move test
// has to look at everything before it says no.
constexpr const char* kNoTableauMove = "F0: As 2s ; F1: Ah ; F3: Ad 2d ;"
                                       "W: 3d 8c Qh 5c 9d 2h ; S: Kd 4c Td 7h Js 6c 3c Jh 9s 4s ;"
                                       "P6: Qd* Jc* Th* 9c* 8d* Ks ; P7: 4h* Kh* Qs* Jd* Tc* 9h* 8s* 7d* 6s* 5h ;"
                                       "P8: 2c* 7c* 6d ; P9: Ac* 5s* Ts* 8h ; P10: Kc* 3s* 7s* 6h ;"
                                       "P11: 4d* 3h* Qc ; P12: 5d";

void BM_Hint_CC(benchmark::State& state, const char* text)
{
    HintTable table = HintTableText::Parse(text);
    size_t hints = 0;
    for (auto _ : state) {
        TableHints found = KlondikeHints::Hint_CC(table);
        hints = found.hints.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["hints"] = static_cast<double>(hints);
}

void BM_HasUsefulMove(benchmark::State& state, const char* text)
{
    HintTable table = HintTableText::Parse(text);
    bool useful = false;
    for (auto _ : state) {
        useful = KlondikeHints::HasUsefulMove(table);
        benchmark::DoNotOptimize(useful);
    }
    state.counters["useful"] = useful ? 1 : 0;
}

// What the table screen pays to snapshot its links before each search.
void BM_FillSnapshot(benchmark::State& state)
{
    const HintTable source = HintTableText::Parse(kMidGame);
    HintTable table;
    for (auto _ : state) {
        table.Clear();
        for (int stack = 0; stack < KlondikeStacks::kCount; ++stack)
            for (const HintCard& card : source.stacks[stack])
                table.stacks[stack].Push(card);
        benchmark::DoNotOptimize(table);
    }
}

void BM_PlanAutoWin(benchmark::State& state)
{
    const HintTable table =
        HintTableText::Parse("F0: As 2s 3s 4s 5s 6s ; F1: Ah 2h 3h 4h 5h 6h ; F2: Ac 2c 3c 4c 5c ; F3: Ad 2d 3d 4d 5d ;"
                             "W: Jh 6c Tc 7s ; S: 9d 6d 8s 7h ;"
                             "P6: Ks Qh Jc Td 9s 8h 7c ; P7: Kh Qc Jd Ts 9h 8c 7d ; P8: Kc Qd Js Th 9c 8d ; P9: Kd Qs");
    size_t sends = 0;
    for (auto _ : state) {
        AutoWinPlan plan = KlondikeHints::PlanAutoWin(table);
        sends = plan.sends.size();
        benchmark::DoNotOptimize(plan);
    }
    state.counters["sends"] = static_cast<double>(sends);
}

} // namespace

BENCHMARK_CAPTURE(BM_Hint_CC, MidGame, kMidGame);
BENCHMARK_CAPTURE(BM_Hint_CC, NoTableauMove, kNoTableauMove);
BENCHMARK_CAPTURE(BM_HasUsefulMove, MidGame, kMidGame);
BENCHMARK_CAPTURE(BM_HasUsefulMove, NoTableauMove, kNoTableauMove);
BENCHMARK(BM_FillSnapshot);
BENCHMARK(BM_PlanAutoWin);
