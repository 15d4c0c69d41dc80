/*
 * Judges Klondike positions on one worker thread so that the caller never waits for a search.
 * Check() leaves a job in a single slot, Loop() takes it, runs Judge() with the mutex released,
 * and stores an answer that Take() hands over once. The mutex guards the slot, the flags and the
 * answer, while the atomic cancel flag reaches into a running search. PositionOf() turns the game
 * into the solver's table first, and a table it refuses gets the verdict Unknown.
 */
#include "game/helpers/WinnableCheck.h"

#include "engine/routine/BackgroundWork.h"
#include "game/rules/KlondikeCard.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace {

// CPU time of the calling thread, so time spent waiting for a core is not counted.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int Recycles(const std::vector<solver::TableMove>& moves)
{
    return static_cast<int>(std::count_if(moves.begin(), moves.end(), [](const solver::TableMove& m) {
        return m.from == KlondikeStacks::kWaste && m.to == KlondikeStacks::kStock;
    }));
}

} // namespace

// The thread starts using the other members at once, so thread_ must stay the last one declared.
WinnableCheck::WinnableCheck() : thread_([this] { Loop(); }) {}

WinnableCheck::~WinnableCheck()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.reset();
        cancel_.store(true);
    }
    wake_.notify_one();
    thread_.join();
    // Still set when the thread stopped before taking a waiting job; Loop() then never reached its
    // own End(). The join makes reading it without the lock sound.
    if (inFlight_)
        engine::BackgroundWork::End();
}

void WinnableCheck::Check(const KlondikeGame& game, std::uint64_t generation, double seconds)
{
    {
        std::lock_guard lock(mutex_);
        if (running_)
            cancel_.store(true);
        // Overwrites a job still waiting, so of several quick checks just the latest is searched.
        pending_ = Job{game, generation, seconds};
        // One Begin() covers a whole run of overlapping checks, matched by one End() when none is
        // left.
        if (!inFlight_)
            engine::BackgroundWork::Begin();
        inFlight_ = true;
        newest_ = generation;
        answer_.reset();
    }
    wake_.notify_one();
}

std::optional<WinnableAnswer> WinnableCheck::Take()
{
    std::lock_guard lock(mutex_);
    std::optional<WinnableAnswer> answer = std::move(answer_);
    // Moving from an optional leaves it engaged, so without this the next call would return an
    // answer again.
    answer_.reset();
    return answer;
}

bool WinnableCheck::Busy()
{
    std::lock_guard lock(mutex_);
    return pending_.has_value() || running_;
}

void WinnableCheck::Loop()
{
    // One solver per draw mode for the thread's life: a fresh one's visited
    // sets would take new memory from the system for every check. Each is made
    // when a game of its mode first asks, so a player of one mode holds one.
    std::optional<solver::Solver> solvers[2];
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        if (stopping_)
            return;
        Job job = std::move(*pending_);
        pending_.reset();
        running_ = true;
        // Cleared under the same lock that takes the job; a later clear could wipe out the cancel
        // of a newer Check().
        cancel_.store(false);
        lock.unlock();

        const bool three = job.game.drawType == Draw_Card_Type::Three_Card;
        std::optional<solver::Solver>& made = solvers[three ? 1 : 0];
        if (!made)
            made.emplace(three ? solver::DrawMode::kThree : solver::DrawMode::kOne, Limits(kMaxSeconds, &cancel_));
        solver::Solver& solver = *made;
        // The solver is reused, so the limit it was made with gives way to this job's own.
        solver.SetTimeLimit(job.seconds);
        WinnableAnswer answer;
        answer.generation = job.generation;
        double started = ThreadSeconds();
        answer.verdict = Judge(job.game, solver, &answer.positions);
        answer.seconds = ThreadSeconds() - started;
        spentMicros_ += static_cast<std::uint64_t>(answer.seconds * 1e6);

        lock.lock();
        running_ = false;
        // The cancel flag also rejects a job replaced by one with the same generation number.
        if (job.generation == newest_ && !cancel_.load())
            answer_ = answer;
        if (!pending_ && inFlight_) {
            inFlight_ = false;
            engine::BackgroundWork::End();
        }
    }
}

solver::SolveLimits WinnableCheck::Limits(double seconds, const std::atomic<bool>* cancel)
{
    solver::SolveLimits limits;
    limits.maxNodes = kMaxPositions;
    limits.maxSeconds = seconds;
    limits.maxTableBytes = kTableBytes;
    limits.cancel = cancel;
    return limits;
}

std::optional<solver::Position> WinnableCheck::PositionOf(const KlondikeGame& game)
{
    solver::Table table;
    for (int p = 0; p < KlondikeStacks::kTableauCount; ++p) {
        const std::vector<GameCard>& pile = game.stacks[KlondikeStacks::kFirstTableau + p];
        // Counts the face-down run from the bottom: down, down, up gives 2. Down, up, down gives
        // 1, and the loop below then refuses the pile.
        int down = 0;
        while (down < static_cast<int>(pile.size()) && !pile[down].faceUp)
            ++down;
        for (size_t i = down; i < pile.size(); ++i)
            if (!pile[i].faceUp)
                return std::nullopt;
        table.faceDown[p] = down;
        for (const GameCard& card : pile)
            table.piles[p].push_back(card.card);
    }
    for (const GameCard& card : game.stacks[KlondikeStacks::kWaste])
        table.waste.push_back(card.card);
    const std::vector<GameCard>& stock = game.stacks[KlondikeStacks::kStock];
    // The solver's stock list runs the other way: the last card here becomes its first.
    for (auto it = stock.rbegin(); it != stock.rend(); ++it)
        table.stock.push_back(it->card);
    // The foundations are implied by what is left; each must hold one suit in order.
    for (int f = 0; f < KlondikeStacks::kFoundationCount; ++f) {
        const std::vector<GameCard>& foundation = game.stacks[KlondikeStacks::kFirstFoundation + f];
        // Card i must have rank i + 1 in the first card's suit, so the bottom one must be rank 1.
        // An empty foundation passes.
        for (size_t i = 0; i < foundation.size(); ++i)
            if (foundation[i].card != KlondikeCard::Of(KlondikeCard::Suit(foundation[0].card), static_cast<int>(i) + 1))
                return std::nullopt;
    }
    return solver::Position::FromTable(table);
}

Winnability WinnableCheck::Judge(const KlondikeGame& game, solver::Solver& solver, std::uint64_t* positions)
{
    if (game.IsWon())
        return Winnability::Winnable;
    std::optional<solver::Position> position = PositionOf(game);
    if (!position)
        return Winnability::Unknown;
    solver::SolveResult result = solver.SolvePosition(*position);
    // Stored before the status is looked at, so lost and undecided searches report their count
    // too.
    if (positions)
        *positions = result.nodes;
    switch (result.status) {
    case solver::SolveStatus::kLost:
        return Winnability::Lost;
    case solver::SolveStatus::kUnknown:
        return Winnability::Unknown;
    case solver::SolveStatus::kWon:
        break;
    }
    if (KlondikeRules::UsesVegasScoring(game.type)) {
        // With 2 recycles left in a three-card game, a solution using 3 gives Unknown, as another
        // might use fewer. One-card games allow 0.
        int allowed = game.drawType == Draw_Card_Type::Three_Card ? game.recyclesLeft : 0;
        if (Recycles(result.moves) > allowed)
            return Winnability::Unknown;
    }
    return Winnability::Winnable;
}
