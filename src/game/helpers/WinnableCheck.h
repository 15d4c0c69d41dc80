#pragma once
// Whether the game on the table can still be won, asked of the solver, which
// knows the face-down cards and the stock's order. Check() hands a position
// to a thread of its own and returns at once; a newer Check() cancels the one
// running. The main thread collects the answer with Take() at a frame; an
// answer to an older position is never given.
//
//   WinnableCheck check;
//   check.Check(game, ++generation, 0.25);
//   if (auto answer = check.Take(); answer && answer->generation == generation) Show(answer->verdict);
#include "game/rules/KlondikeGame.h"
#include "solver/Position.h"
#include "solver/Solver.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

enum class Winnability { Unknown, Winnable, Lost };

struct WinnableAnswer {
    std::uint64_t generation = 0;
    Winnability verdict = Winnability::Unknown;
    std::uint64_t positions = 0;
    double seconds = 0; // thread time the search took
};

class WinnableCheck {
public:
    static constexpr std::uint64_t kMaxPositions = 200'000;
    static constexpr double kMaxSeconds = 0.25;
    // The visited sets' memory: a budget of 200,000 positions needs far less
    // than a whole deal's search.
    static constexpr std::size_t kTableBytes = std::size_t{24} << 20;

    WinnableCheck();
    ~WinnableCheck();
    WinnableCheck(const WinnableCheck&) = delete;
    WinnableCheck& operator=(const WinnableCheck&) = delete;

    // Checks `game` with at most `seconds` of search (and kMaxPositions).
    void Check(const KlondikeGame& game, std::uint64_t generation, double seconds = kMaxSeconds);
    // The answer for the newest position checked, once; nothing while it runs.
    std::optional<WinnableAnswer> Take();
    // True while a check is waiting or running.
    bool Busy();
    // Thread time of every check so far, cancelled ones included.
    double SecondsSpent() const { return static_cast<double>(spentMicros_.load()) * 1e-6; }

    // The table as the solver takes it; nothing for a table play cannot reach
    // in a form the solver can tell apart (as a hand-made record can be).
    static std::optional<solver::Position> PositionOf(const KlondikeGame& game);
    // The verdict on `game` there and then. A win that needs more recycles
    // than a Vegas game has left is no proof.
    static Winnability Judge(const KlondikeGame& game, solver::Solver& solver, std::uint64_t* positions = nullptr);
    static solver::SolveLimits Limits(double seconds, const std::atomic<bool>* cancel);

private:
    struct Job {
        KlondikeGame game;
        std::uint64_t generation = 0;
        double seconds = 0;
    };
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> pending_;
    bool running_ = false;
    bool inFlight_ = false; // counted as background work from a check given until its end
    // Set under the mutex by a newer check (or the end) while one runs; cleared as a job starts.
    std::atomic<bool> cancel_{false};
    std::optional<WinnableAnswer> answer_;
    std::uint64_t newest_ = 0;
    std::atomic<std::uint64_t> spentMicros_{0};
    bool stopping_ = false;
    std::thread thread_;
};
