// What the winnability check costs. On the main thread: the notice's work in
// the frame after a move (the position's key and handing a copy of the game
// to the worker). On the worker: the checks over whole games played by a
// hint-following player, one check a step as the table makes them, and the
// time a proof of "lost" takes for positions from those games.
#include "game/boards/WinnableNotice.h"
#include "game/helpers/WinnableCheck.h"
#include "game/rules/KlondikeCard.h"
#include "game/rules/KlondikeHints.h"
#include "solver/Rng.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <numeric>
#include <vector>

namespace {

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

KlondikeGame NewGame(solver::Rng& rng, Draw_Card_Type draw)
{
    std::vector<int> deal(52);
    std::iota(deal.begin(), deal.end(), 0);
    for (int i = 51; i > 0; --i)
        std::swap(deal[i], deal[rng.Below(static_cast<std::uint32_t>(i + 1))]);
    return KlondikeGame::Deal(deal, GameType::Random_Game, draw);
}

// Three steps in four the table's first hint, else a stock tap; false when stuck.
bool PlayerStep(KlondikeGame& game, solver::Rng& rng)
{
    TableHints hints = KlondikeHints::Hint_CC(game.Snapshot());
    if (!hints.hints.empty() && rng.Below(4) != 0) {
        const Poker_Hint& hint = hints.hints.front();
        if (std::optional<CardPlace> place = game.FindSlot(hint.poker_index))
            if (game.Move(place->stack, place->position, hint.poker_stack_index))
                return true;
    }
    return game.TapStock().has_value();
}

struct Played {
    std::vector<KlondikeGame> positions; // every position of every game, in play order
    std::vector<KlondikeGame> lost;      // the first lost position of each lost game
};

const Played& PlayedGames(Draw_Card_Type draw)
{
    static Played played[2];
    Played& p = played[draw == Draw_Card_Type::Three_Card];
    if (!p.positions.empty())
        return p;
    solver::Rng rng(draw == Draw_Card_Type::Three_Card ? 3303 : 3301);
    solver::Solver solver(draw == Draw_Card_Type::Three_Card ? solver::DrawMode::kThree : solver::DrawMode::kOne,
                          WinnableCheck::Limits(1.0, nullptr));
    while (p.lost.size() < 200) {
        KlondikeGame game = NewGame(rng, draw);
        bool lostSeen = false;
        for (int step = 0; step < 150 && !game.IsWon(); ++step) {
            if (!PlayerStep(game, rng))
                break;
            if (p.positions.size() < 3000)
                p.positions.push_back(game);
            if (!lostSeen && step % 10 == 0 && WinnableCheck::Judge(game, solver) == Winnability::Lost) {
                p.lost.push_back(game);
                lostSeen = true;
            }
        }
    }
    return p;
}

// The main thread's share of a move: the key that tells the position changed
// and the copy handed to the worker.
void NoticeWorkAfterAMove(benchmark::State& state)
{
    const Played& played = PlayedGames(Draw_Card_Type::One_Card);
    WinnableCheck check;
    std::uint64_t generation = 0;
    size_t i = 0;
    for (auto _ : state) {
        const KlondikeGame& game = played.positions[i++ % played.positions.size()];
        benchmark::DoNotOptimize(WinnableNotice::KeyOf(game));
        check.Check(game, ++generation);
    }
}
BENCHMARK(NoticeWorkAfterAMove)->Unit(benchmark::kMicrosecond);

// Thread time of the checks over whole games, one a step, with the notice's
// shortcut (a step on from a lost position is lost without a search), for
// play at one step every 2.5 s (24 a minute). The notice also holds the checks
// to one core-second a minute whatever they cost; this is their cost without it.
void ChecksOverWholeGames(benchmark::State& state)
{
    auto draw = state.range(0) == 3 ? Draw_Card_Type::Three_Card : Draw_Card_Type::One_Card;
    const Played& played = PlayedGames(draw);
    solver::Solver solver(draw == Draw_Card_Type::Three_Card ? solver::DrawMode::kThree : solver::DrawMode::kOne,
                          WinnableCheck::Limits(WinnableCheck::kMaxSeconds, nullptr));
    double seconds = 0;
    size_t checks = 0, skipped = 0, unknown = 0;
    for (auto _ : state) {
        seconds = 0;
        checks = skipped = unknown = 0;
        Winnability last = Winnability::Unknown;
        size_t lastSteps = 0;
        for (const KlondikeGame& game : played.positions) {
            bool forward = game.history.size() == lastSteps + 1;
            lastSteps = game.history.size();
            if (last == Winnability::Lost && forward) {
                ++skipped;
                continue;
            }
            double t = ThreadSeconds();
            last = WinnableCheck::Judge(game, solver);
            seconds += ThreadSeconds() - t;
            ++checks;
            unknown += last == Winnability::Unknown;
        }
    }
    size_t steps = played.positions.size();
    double perStep = seconds / static_cast<double>(steps);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["searched"] = static_cast<double>(checks);
    state.counters["lost_skipped"] = static_cast<double>(skipped);
    state.counters["unknown"] = static_cast<double>(unknown);
    state.counters["ms_per_step"] = perStep * 1e3;
    state.counters["core_s_per_min_at_24_steps"] = perStep * 24;
}
BENCHMARK(ChecksOverWholeGames)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// Thread time until "lost" for 200 dead positions from those games, with the
// game's budget: the median and the tail.
void ProofOfLost(benchmark::State& state)
{
    auto draw = state.range(0) == 3 ? Draw_Card_Type::Three_Card : Draw_Card_Type::One_Card;
    const Played& played = PlayedGames(draw);
    solver::Solver solver(draw == Draw_Card_Type::Three_Card ? solver::DrawMode::kThree : solver::DrawMode::kOne,
                          WinnableCheck::Limits(WinnableCheck::kMaxSeconds, nullptr));
    std::vector<double> times;
    size_t proved = 0;
    for (auto _ : state) {
        times.clear();
        proved = 0;
        for (const KlondikeGame& game : played.lost) {
            double t = ThreadSeconds();
            proved += WinnableCheck::Judge(game, solver) == Winnability::Lost;
            times.push_back(ThreadSeconds() - t);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["positions"] = static_cast<double>(times.size());
    state.counters["proved_lost"] = static_cast<double>(proved);
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.counters["p90_ms"] = times[times.size() * 9 / 10] * 1e3;
    state.counters["max_ms"] = times.back() * 1e3;
}
BENCHMARK(ProofOfLost)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
