// solver: reads deal lines on stdin and prints one answer per line.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "solver/DealParser.h"
#include "solver/OrderedParallel.h"
#include "solver/Replayer.h"
#include "solver/Solver.h"

namespace {

// Turns each line of standard input into one line of output, either by searching the deal for a
// win or, with --check, by replaying a given move list. main parses the options, reads the whole
// input, then has OrderedParallelFor spread the lines over threads while the main thread prints
// the answers in input order. Solving goes through ParseDeal and the solver belonging to the
// thread; checking goes through CheckLine, which uses no solver. A malformed line costs only its
// own answer, whereas bad options end the program with code 2 before any input is read.
constexpr const char* kHelp = R"(usage: solver --draw 1|3 [--max-nodes N] [--max-seconds S] [--threads T] [--check]

Reads deal lines on standard input, one per line: 52 distinct card indexes
0..51 in card-slot order joined by "," (index: suit = i/13 spade, heart, club,
diamond; rank = i%13+1). Prints one line per input line, in input order:
  won MOVES...   a winning move list, moves separated by spaces
  lost           no win exists: every reachable position was searched
  unknown        a node or time limit was reached first
  error: WHY     the line is not a deal (too few/many numbers, duplicate N,
                 out of range N, junk text "x", empty line)

A move is A>B or A>BxN with stack numbers 0..3 foundations, 4 waste, 5 stock,
6..12 the piles (6 holds one card at the deal, 12 seven). 5>4 draws one or
three cards by the draw mode. 4>5 is the table's recycle button: the waste
goes back to the stock in its first order and a draw follows at once, as at
the table (so no 5>4 is written for that draw). A>BxN moves the top N cards
of pile A onto pile B; without xN one card moves.

Options:
  --draw 1|3        draw mode (required)
  --max-nodes N     give up (unknown) after N positions; default 5000000, 0 none
  --max-seconds S   give up (unknown) after S seconds per deal; default 0, none.
                    A time limit makes answers depend on the machine; a node
                    limit does not.
  --threads T       solve T deals at once; output order stays the input order
                    and each answer is the same as with one thread
  --check           check move lists instead of solving. Each input line is
                    DEAL<TAB>MOVES, where MOVES is a move list as printed by
                    the solver (a leading "won" is allowed). Prints "ok" when
                    every move is legal and all 52 cards end on the
                    foundations, else "bad: REASON at move K". The check uses
                    its own small rules implementation, not the search.
  --no-pruning      search without leaving out moves whose purpose can no
                    longer be served and without the check for cards that can
                    never leave their pile (slower; for cross-checking them)
)";

// A draw of 0 means the option was not given. ParseArgs refuses it, so main can cast the value
// straight to DrawMode, whose values are 1 and 3.
struct Options {
    int draw = 0;
    std::uint64_t maxNodes = 5'000'000;
    double maxSeconds = 0;
    int threads = 1;
    bool check = false;
    bool pruning = true;
};

// Reads the arguments from left to right, so a repeated option keeps its last value. On false,
// error holds the reason and o may be partly filled.
bool ParseArgs(int argc, char** argv, Options& o, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i past the value so the loop does not read it again as an option: for "--draw
        // 3" at i = 1 it leaves i at 2 and the loop goes on at 3. The next word is taken whatever
        // it looks like, so "--threads --check" ends as a bad value.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Declared outside the try block so that the handler can quote the text that failed to
        // convert.
        std::string v;
        try {
            if (a == "--help" || a == "-h") {
                std::cout << kHelp;
                std::exit(0);
            } else if (a == "--draw") {
                if (!value(v))
                    return false;
                // Compared as text before converting, so "2" and "03" are both refused and stoi
                // cannot throw here.
                if (v != "1" && v != "3") {
                    error = "--draw takes 1 or 3";
                    return false;
                }
                o.draw = std::stoi(v);
            } else if (a == "--max-nodes") {
                if (!value(v))
                    return false;
                o.maxNodes = std::stoull(v);
            } else if (a == "--max-seconds") {
                if (!value(v))
                    return false;
                o.maxSeconds = std::stod(v);
            } else if (a == "--threads") {
                if (!value(v))
                    return false;
                o.threads = std::stoi(v);
                if (o.threads < 1) {
                    error = "--threads takes a number of at least 1";
                    return false;
                }
            } else if (a == "--check") {
                o.check = true;
            } else if (a == "--no-pruning") {
                o.pruning = false;
            } else {
                error = "unknown option " + a;
                return false;
            }
        } catch (const std::exception&) {
            error = "bad value for " + a + ": " + v;
            return false;
        }
    }
    if (o.draw == 0) {
        error = "--draw 1|3 is required";
        return false;
    }
    return true;
}

// Splits the line at its first tab and returns the complete answer text, without a line break.
std::string CheckLine(const std::string& line, int draw)
{
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
        return "bad: no tab between the deal and the moves";
    solver::DealParseResult deal = solver::ParseDeal(line.substr(0, tab));
    if (!deal.ok)
        return "error: " + deal.error;
    std::istringstream in(line.substr(tab + 1));
    std::vector<solver::TableMove> moves;
    std::string token;
    bool first = true;
    while (in >> token) {
        // Skipped only as the very first word, so an answer of the solver can follow the tab
        // unchanged; a later "won" is read as a move.
        if (first && token == "won") {
            first = false;
            continue;
        }
        first = false;
        auto move = solver::ParseMove(token);
        // Counts from 1 and leaves out a leading "won": if the second move after it is unreadable,
        // moves holds one entry and the message says move 2.
        if (!move)
            return "bad: unreadable move \"" + token + "\" at move " + std::to_string(moves.size() + 1);
        moves.push_back(*move);
    }
    std::string why = solver::CheckSolution(deal.deal, draw, moves);
    return why.empty() ? "ok" : "bad: " + why;
}

} // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    Options options;
    std::string error;
    if (!ParseArgs(argc, argv, options, error)) {
        // Goes to standard error, so standard output carries nothing but answers.
        std::cerr << "solver: " << error << "\n" << kHelp;
        return 2;
    }
    std::vector<std::string> lines;
    // Everything is read first because OrderedParallelFor needs the line count, so no answer
    // appears before the input ends. Moving from line is fine, as getline refills it.
    for (std::string line; std::getline(std::cin, line);)
        lines.push_back(std::move(line));

    // One solver per thread index, since Solve works in the solver's own members and two calls at
    // once would overwrite each other. OrderedParallelFor may use fewer threads than asked but not
    // more, so the index stays in range: 3 lines with 8 threads use solvers 0 to 2.
    std::vector<std::unique_ptr<solver::Solver>> solvers;
    for (int t = 0; t < options.threads; ++t) {
        solvers.push_back(std::make_unique<solver::Solver>(
            static_cast<solver::DrawMode>(options.draw),
            solver::SolveLimits{options.maxNodes, options.maxSeconds, options.pruning}));
    }
    // The first function may run on several threads at once, so it only reads lines and options.
    // The second runs on the main thread alone, so printing needs no lock.
    solver::OrderedParallelFor<std::string>(
        lines.size(), options.threads,
        [&](std::size_t i, int thread) -> std::string {
            if (options.check)
                return CheckLine(lines[i], options.draw);
            solver::DealParseResult deal = solver::ParseDeal(lines[i]);
            if (!deal.ok)
                return "error: " + deal.error;
            solver::SolveResult r = solvers[thread]->Solve(deal.deal);
            if (r.status != solver::SolveStatus::kWon)
                return solver::StatusName(r.status);
            return "won " + solver::FormatMoves(r.moves);
        },
        [](std::size_t, std::string out) { std::cout << out << '\n'; });
    std::cout.flush();
    return 0;
}
