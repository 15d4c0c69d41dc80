#pragma once
// Klondike solver with full knowledge of the cards (stock order and face-down
// cards included). Depth-first searches over positions with exact visited
// sets, so `kLost` means every reachable position was searched.
//
//   solver::Solver solver(solver::DrawMode::kOne, {.maxNodes = 2'000'000});
//   solver::SolveResult r = solver.Solve(deal);
//   if (r.status == solver::SolveStatus::kWon) Print(solver::FormatMoves(r.moves));
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/Deal.h"
#include "solver/Position.h"
#include "solver/SearchState.h"
#include "solver/StateKeyTable.h"
#include "solver/TableMove.h"

namespace solver {

enum class DrawMode : std::uint8_t { kOne = 1, kThree = 3 };
enum class SolveStatus : std::uint8_t { kWon, kLost, kUnknown };

struct SolveLimits {
    std::uint64_t maxNodes = 0; // 0: no limit
    double maxSeconds = 0;      // 0: no limit
    // Memory of a deal's visited sets, shared out by the searches' shares; a
    // search whose set is full forgets what it visited and goes on. 0: no limit.
    std::size_t maxTableBytes = std::size_t{192} << 20;
    // Leave out moves whose purpose can no longer be served (see GenerateMoves)
    // and answer lost at once when a card can never leave its pile. Off only to
    // cross-check those rules against the plain search.
    bool usePruning = true;
    // For tuning the searches' shares: run only this one of a deal's searches
    // (their order is in Solve), -1 for all.
    int onlySearch = -1;
    // Checked between slices: once set, the search stops as if out of budget.
    const std::atomic<bool>* cancel = nullptr;
};

struct SolveResult {
    SolveStatus status = SolveStatus::kUnknown;
    std::vector<TableMove> moves;
    std::uint64_t nodes = 0;
    // Which of the deal's searches decided it (their order is in Solve), -1
    // when none did or the deal was decided before searching. For an unknown
    // deal: the last search that ended without deciding (a narrowed search
    // that searched out what it kept, or the draw-one search of a draw-three
    // deal that won).
    int search = -1;
};

const char* StatusName(SolveStatus status);

class Solver {
public:
    Solver(DrawMode draw, SolveLimits limits);
    SolveResult Solve(const Deal& deal);
    // The same for a game under way (SolvePosition.cpp). The moves start from
    // that position; foundation slots are numbered by suit for the suits
    // already up, then in the order the others go up.
    SolveResult SolvePosition(const Position& position);
    std::size_t PeakTableBytes() const { return peakTableBytes_; }
    // For a solver kept from search to search, each with its own time.
    void SetTimeLimit(double seconds) { limits_.maxSeconds = seconds; }
    // True when some card of the position can provably never leave its pile.
    static bool HasStuckCard(const SearchState& s);
    // How many searches share a deal's budget in this draw mode.
    static int SearchCount(DrawMode draw);
    // The moves the search tries in `s`, a position of `deal`, best first. With
    // usePruning off only GenerateMoves' fixed choices leave moves out: kings go
    // to the first empty pile only, a king at the bottom of its pile does not
    // move to another, and foundation cards up to one rank above the lowest
    // foundation never come down.
    std::vector<MacroMove> MovesAt(const Deal& deal, const SearchState& s);

private:
    // A node's children are made, looked up in the visited set (all of them at
    // once, so the lookups overlap) and kept in `children` until searched.
    struct Child {
        SearchState state;
        StateKey key;
        std::uint64_t hash;
        std::uint32_t pathBegin; // its moves in childPaths
        std::uint32_t pathEnd;
        std::uint32_t quiet; // moves since a card last went up or turned face up
        std::uint8_t turned;
        bool fresh; // new in the visited set, so to be searched
        bool pure;  // its first move was its only change
    };
    // A stack of children that leaves new entries uninitialised: most of each
    // is overwritten at once, and a vector would clear it first.
    class ChildStack {
    public:
        std::size_t size() const { return size_; }
        Child& operator[](std::size_t i) { return items_[i]; }
        Child& PushBack()
        {
            if (size_ == capacity_) {
                std::size_t capacity = capacity_ ? capacity_ * 2 : 1024;
                std::unique_ptr<Child[]> items(new Child[capacity]);
                std::copy(items_.get(), items_.get() + size_, items.get());
                items_ = std::move(items);
                capacity_ = capacity;
            }
            return items_[size_++];
        }
        void PopBack() { --size_; }
        void Shrink(std::size_t size) { size_ = size; }
        void clear() { size_ = 0; }
        // Empties the stack and gives back more than `items` of room.
        void Reset(std::size_t items)
        {
            size_ = 0;
            if (capacity_ <= items)
                return;
            items_.reset();
            capacity_ = 0;
        }

    private:
        std::unique_ptr<Child[]> items_;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };
    struct Frame {
        std::uint32_t pathLen;
        std::uint32_t childBegin;
        std::uint32_t childEnd;
        std::uint32_t next;
        std::uint32_t childPathsBegin;
    };
    // One depth-first search that can be advanced a slice at a time, so the
    // narrowed searches and the full one share the budget.
    struct Run {
        int draw = 1;
        bool narrow = false;
        bool relaxed = false; // draw one searched for a draw-three deal: only its loss counts
        std::uint32_t quietLimit = ~0u;
        double weight = 0;
        bool talonLate = false; // talon cards go on piles after the pile moves
        bool upLate = false;    // talon cards go up after the moves that turn or free a card and the talon-to-pile moves
        int slack = 0;          // cards go up this many ranks before it is proved safe
        StateKeyTable table;
        std::vector<Frame> frames;
        ChildStack children;
        std::vector<MacroMove> childPaths;
        std::vector<MacroMove> moves;
        std::vector<MacroMove> path;
        std::uint64_t nodes = 0;
        std::uint64_t prunes = 0; // moves left out by narrowing alone
        bool active = false;
    };

    SolveResult SolveFrom(const SearchState& root);
    // Sets the run up at `start`; kWon when that already wins.
    SolveStatus Start(Run& run, const SearchState& start);
    // Searches on until `budget` more positions: kWon (run.path wins), kLost
    // (searched out) or kUnknown (budget used).
    SolveStatus Advance(Run& run, std::uint64_t budget);
    bool Expand(Run& run, const SearchState& s, std::uint32_t quiet, const MacroMove* last);
    // True when m puts back what `last` did.
    static bool Undoes(const MacroMove& m, const MacroMove& last);
    // Sends up the cards that SafeToFoundation allows with the run's slack.
    void Autoplay(SearchState& s, std::vector<MacroMove>& path, int draw, int slack) const;
    bool TryFinish(const SearchState& s, std::vector<MacroMove>& path, int draw) const;
    void GenerateMoves(Run& run, const SearchState& s);
    int Reachable(const SearchState& s, std::uint8_t* out, int draw) const;
    std::vector<TableMove> Emit(const SearchState& root, const std::vector<MacroMove>& path) const;

    int draw_;
    SolveLimits limits_;
    std::array<std::uint8_t, kStockSize> stockCards_{};
    std::array<Run, 6> runs_;
    std::size_t runCount_ = 0;
    std::size_t peakTableBytes_ = 0;
    bool usePruning_ = true;
};

} // namespace solver
