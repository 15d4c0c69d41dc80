// solver_bench: solves a fixed set of random deals one at a time on one core
// and prints the outcome counts, time per deal and peak memory.
//
//   solver_bench [--deals N] [--limit SECONDS] [--draw 1|3|both] [--seed S]
//                [--max-nodes N] [--only I,J,...] [--only-search K]
//                [--max-table-mib M] [--verbose] [--print-deals]
// --only solves just the listed deal numbers of the set; --verbose prints one
// line per deal (number, answer, positions, seconds, the search that decided
// it) to find the hard ones. --only-search runs one of a deal's searches
// alone, to measure how each would do (shares.py turns such runs into the
// shares of the budget). --print-deals prints the set's deal lines instead,
// for the solver program.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "solver/Deal.h"
#include "solver/DealGenerator.h"
#include "solver/Replayer.h"
#include "solver/Solver.h"

namespace {

struct Options {
    int deals = 1000;
    double limit = 10;
    std::string draw = "both";
    std::uint64_t seed = 20240601;
    std::uint64_t maxNodes = 0;
    std::vector<int> only;
    bool verbose = false;
    bool printDeals = false;
    int onlySearch = -1;
    // Taken from the solver's own defaults, so a run without --max-table-mib measures the limit
    // the solver has by itself.
    std::size_t maxTableBytes = solver::SolveLimits{}.maxTableBytes;
};

// A list from --only replaces the range 0 to deals - 1 and keeps its order and repeats: 7,3,7
// solves deal 7 twice. Run and --print-deals both use this, so the printed deals are those a run
// with the same options solves.
std::vector<int> Numbers(const Options& o)
{
    std::vector<int> numbers = o.only;
    if (numbers.empty()) {
        for (int i = 0; i < o.deals; ++i)
            numbers.push_back(i);
    }
    return numbers;
}

// Takes the nearest rank without interpolating, sorting its own copy so the caller's order stays.
// With 10 values, q = 0.9 gives 8.1 + 0.5, cut to index 8, the ninth smallest; q = 0.5 gives index
// 5, the upper of the two middle values. The empty case must leave first, since size() - 1 would
// wrap around.
double Quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// On Linux ru_maxrss is in KiB and is the peak of the whole process so far. With --draw both, the
// figure printed for draw 3 therefore cannot be lower than the one for draw 1.
long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void Run(const Options& o, int draw)
{
    using Clock = std::chrono::steady_clock;
    // One solver serves all the deals of a draw mode, so its construction is outside every deal's
    // time.
    solver::Solver solver(static_cast<solver::DrawMode>(draw), solver::SolveLimits{.maxNodes = o.maxNodes,
                                                                                   .maxSeconds = o.limit,
                                                                                   .maxTableBytes = o.maxTableBytes,
                                                                                   .onlySearch = o.onlySearch});
    int won = 0, lost = 0, unknown = 0, badReplays = 0;
    std::vector<double> times;
    double total = 0;
    const std::vector<int> numbers = Numbers(o);
    for (int i : numbers) {
        solver::Deal deal = solver::GenerateDeal(o.seed, static_cast<std::uint64_t>(i));
        auto started = Clock::now();
        solver::SolveResult r = solver.Solve(deal);
        // The clock is read before the replay check below, and started after the deal was
        // generated, so only Solve is measured.
        double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        switch (r.status) {
        case solver::SolveStatus::kWon:
            ++won;
            // Each claimed win is replayed against its deal; a non-empty answer from CheckSolution
            // counts as a bad replay, while the deal still counts as won.
            if (!solver::CheckSolution(deal, draw, r.moves).empty())
                ++badReplays;
            break;
        case solver::SolveStatus::kLost:
            ++lost;
            break;
        case solver::SolveStatus::kUnknown:
            ++unknown;
            // An unknown is charged at least the full limit, so giving up early does not look
            // fast: stopping on --max-nodes after 0.4 s with a limit of 10 counts as 10 s. The
            // total and the mean are thus not pure elapsed time.
            seconds = std::max(seconds, o.limit);
            break;
        }
        times.push_back(seconds);
        total += seconds;
        if (o.verbose) {
            std::printf("deal %d %s %llu %.3f %d\n", i, solver::StatusName(r.status),
                        static_cast<unsigned long long>(r.nodes), seconds, r.search);
            // Flushed per deal so that the line shows through a pipe even while the next deal runs
            // long.
            std::fflush(stdout);
        }
    }
    // Never zero, as the divisions below need: --deals is raised to at least 1, and an empty
    // --only list falls back to the range.
    int n = static_cast<int>(numbers.size());
    std::printf("draw %d: %d deals, limit %.1f s per deal\n", draw, n, o.limit);
    std::printf("  won %d  lost %d  unknown %d  decided %.1f%%  bad replays %d\n", won, lost, unknown,
                100.0 * (won + lost) / n, badReplays);
    std::printf("  time per deal: median %.2f ms  p90 %.2f ms  max %.2f ms  mean %.3f s (unknowns at the limit)\n",
                1000 * Quantile(times, 0.5), 1000 * Quantile(times, 0.9),
                1000 * (times.empty() ? 0 : *std::max_element(times.begin(), times.end())), total / n);
    std::printf("  total %.1f s  peak memory %.1f MiB\n", total, PeakMemoryKiB() / 1024.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--verbose") {
            o.verbose = true;
            continue;
        }
        if (a == "--print-deals") {
            o.printDeals = true;
            continue;
        }
        // The options without a value are handled above, so whatever reaches this point needs a
        // following argument. An unknown option therefore gets the usage text when it comes last,
        // and its own message otherwise.
        if (i + 1 >= argc) {
            std::fprintf(stderr,
                         "usage: solver_bench [--deals N] [--limit SECONDS] [--draw 1|3|both] [--seed S] [--max-nodes "
                         "N] [--only I,J,...] [--only-search K] [--max-table-mib M] [--verbose] [--print-deals]\n");
            return 2;
        }
        std::string v = argv[++i];
        if (a == "--deals") {
            o.deals = std::max(1, std::atoi(v.c_str()));
        } else if (a == "--limit") {
            o.limit = std::atof(v.c_str());
        } else if (a == "--draw") {
            o.draw = v;
        } else if (a == "--only-search") {
            o.onlySearch = std::atoi(v.c_str());
        } else if (a == "--max-table-mib") {
            // Shifting by 20 turns MiB into bytes: 64 becomes 67108864.
            o.maxTableBytes = std::strtoull(v.c_str(), nullptr, 10) << 20;
        } else if (a == "--max-nodes") {
            o.maxNodes = std::strtoull(v.c_str(), nullptr, 10);
        } else if (a == "--only") {
            // Splits at the commas: for "5,12" the first piece ends at 1 and the next starts at 2;
            // no further comma is found, so end becomes 4, and at = 5 stops the loop. Repeated
            // --only options add to the same list.
            for (std::size_t at = 0; at < v.size();) {
                std::size_t end = v.find(',', at);
                if (end == std::string::npos)
                    end = v.size();
                o.only.push_back(std::atoi(v.substr(at, end - at).c_str()));
                at = end + 1;
            }
        } else if (a == "--seed") {
            o.seed = std::strtoull(v.c_str(), nullptr, 10);
        } else {
            std::fprintf(stderr, "solver_bench: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // Leaves before any solving; the draw mode plays no part, as a deal depends only on the seed
    // and its number.
    if (o.printDeals) {
        for (int i : Numbers(o))
            std::printf("%s\n",
                        solver::FormatDeal(solver::GenerateDeal(o.seed, static_cast<std::uint64_t>(i))).c_str());
        return 0;
    }
    if (o.draw == "1" || o.draw == "both")
        Run(o, 1);
    if (o.draw == "3" || o.draw == "both")
        Run(o, 3);
    return 0;
}
