// The table's busiest frames: every card under a tween (the deal, the
// celebrations), plus a few sequences. The frame step is timed alone; the
// tweens loop forever so each measured frame does the same work.
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOps.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Counts heap allocations, so the timed frames can show they make none.
namespace {
std::atomic<long> gAllocations{0};
} // namespace

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// GCC pairs its built-in idea of new with free() here; these two do match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace engine;

namespace {

constexpr int kCards = 52;
constexpr double kFrame = 1.0 / 60;

struct Table {
    Engine engine;
    GameObject* layer = nullptr;
    std::vector<GameObject*> cards;

    Table()
    {
        layer = engine.CreateObject("poker_parent");
        layer->SetSizeDelta({1080, 1920});
        for (int i = 0; i < kCards; ++i) {
            GameObject* card = engine.CreateObject("Poker_" + std::to_string(i), layer);
            card->SetSizeDelta({150, 210});
            card->SetAnchoredPosition({static_cast<float>(i % 7) * 160 - 480, static_cast<float>(i / 7) * -40});
            cards.push_back(card);
        }
    }
};

void StepFrames(benchmark::State& state, Table& table)
{
    // Warm up past every start, so only steady stepping is timed.
    for (int i = 0; i < 10; ++i)
        table.engine.Step(kFrame);
    const long before = gAllocations.load();
    for (auto _ : state) {
        table.engine.Step(kFrame);
        benchmark::ClobberMemory();
    }
    const long allocations = gAllocations.load() - before;
    state.counters["tweens"] = table.engine.Tweens().ActiveCount();
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Every card flying back and forth, as during the deal.
void BM_StepWith52CardMoves(benchmark::State& state)
{
    Table table;
    for (GameObject* card : table.cards)
        DOLocalMove(card, card->LocalPosition() + Vec2{0, -300}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    StepFrames(state, table);
}
BENCHMARK(BM_StepWith52CardMoves);

// Every card on a curved path inside its own timeline (delay, path played
// twice, a turn alongside), plus four looping flip sequences.
void BM_StepWith52CardTimelinesAndSequences(benchmark::State& state)
{
    Table table;
    std::vector<Vec2> ring;
    for (int a = 0; a <= 360; a += 20) {
        float r = static_cast<float>(a) * 3.14159265f / 180;
        ring.push_back({std::sin(r) * 450, std::cos(r) * 300});
    }
    for (int i = 0; i < kCards; ++i) {
        GameObject* card = table.cards[i];
        NewSequence()
            .AppendInterval(0.001f * static_cast<float>(i))
            .Append(DOLocalPath(card, ring, 1.5f, PathType::CatmullRom).SetEase(Ease::Linear).SetLoops(2))
            .Join(DOLocalRotate(card, 180, 1.5f))
            .SetLoops(-1);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* card = table.cards[i * 13];
        NewSequence()
            .Append(DOScaleX(card, 0.1f, 0.1f))
            .AppendCallback([] {})
            .Append(DOScaleX(card, 1, 0.1f))
            .SetLoops(-1);
    }
    StepFrames(state, table);
}
BENCHMARK(BM_StepWith52CardTimelinesAndSequences);

// Starting 52 moves and stepping them to their end: creation included.
void BM_Start52MovesAndPlayThemOut(benchmark::State& state)
{
    Table table;
    for (auto _ : state) {
        for (GameObject* card : table.cards)
            DOLocalMove(card, {0, 0}, 0.1f).SetDelay(0.0f);
        for (int i = 0; i < 7; ++i)
            table.engine.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_Start52MovesAndPlayThemOut);

} // namespace
