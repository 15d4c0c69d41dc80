// deal_table_maker: writes the six shipped deal tables from a seed.
#include <iostream>
#include <string>

#include "solver/TableMaker.h"

namespace {

// Printed in full for --help, and on the error stream after an unknown option or a missing
// required one. The defaults quoted here are not set in this text, so a changed default must be
// updated here by hand.
constexpr const char* kHelp = R"(usage: deal_table_maker --seed S --out DIR [--threads T] [--max-nodes N]

Writes DIR/tutorial_levels.csv (20 deals, easiest first),
DIR/winning_solitaire_datas.csv (10000), DIR/daily_solitaire_datas.csv (7301)
and DIR/monthly_activitys/{easy,normal,hard}_solitaire_datas.csv (2000 each):
one deal line per line, LF endings, no header, no deal twice.

Candidate n is a shuffle drawn from (S, n) by the tool's own xoshiro256**
generator, so the same seed writes byte-identical files on any machine and
with any thread count. A candidate is kept only when it is wanted, the
solver wins it in draw one and in draw three within N positions each
(default 100000) and the independent replayer confirms both move lists.
Before anything is written, every line is parsed again, checked for
duplicates across all six tables and for its band, and both solutions are
replayed again; on any problem nothing is written and the exit code is 1.

Difficulty: each candidate is played 32 times in draw one by a careful
player (it weighs the table's hints, turning a card first, looks one move
ahead, sees only face-up cards, sometimes takes a move back) and each kept
one also by the simple player of the table's hint order, for comparison.
The games are seeded from the deal's cards. The careful player's wins set
the band: easy at least 29 of 32 (90 %), fairly easy 24-28, medium 20-23,
normal 13-19 (40-60 %), tricky 10-12, hard 4-9 (10-30 %). The 20 easiest
deals form the tutorial, the next 10000 in candidate order the winning
table; the monthly tables take easy, normal and hard deals, and the daily
table's line i (the deal of day i after 1 January 2017, a Sunday) takes one
of its weekday's band: Monday easy, Tuesday fairly easy, Wednesday medium,
Thursday normal, Friday tricky, Saturday and Sunday hard. Once the winning
table is full, a candidate is graded only as long as it can still fall in
a band that lacks deals, and solved only when it does.

Options:
  --seed S       seed (required)
  --out DIR      output folder (required)
  --threads T    worker threads (default 1); does not change the output
  --max-nodes N  solver position limit per deal and draw mode (default 100000);
                 it changes which candidates are kept, so keep it fixed
  --small        tiny tables (tutorial 20, daily 42, others 40) for quick trials
)";

} // namespace

// Fills MakerOptions from the arguments, leaving fields that are not named at their defaults, and
// hands them to TableMaker. Command line problems exit with 2, which keeps them apart from the 1
// that the help text gives for failed table checks.
int main(int argc, char** argv)
{
    solver::MakerOptions options;
    bool haveSeed = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps the loop's own index through the reference capture, so the value is not read again
        // as an option. It exits the process directly because a lambda cannot return from main.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "deal_table_maker: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        // std::stoull and std::stoi throw when the text has no leading number or the number is out
        // of range. Both exceptions end in the handler below, where a still names the option.
        try {
            if (a == "--help" || a == "-h") {
                std::cout << kHelp;
                return 0;
            } else if (a == "--seed") {
                options.seed = std::stoull(next());
                // A separate flag, because 0 is a usable seed and could not mark a missing one.
                haveSeed = true;
            } else if (a == "--out") {
                options.outDir = next();
            } else if (a == "--threads") {
                // Zero and negative numbers become one thread rather than an error.
                options.threads = std::max(1, std::stoi(next()));
            } else if (a == "--max-nodes") {
                options.nodeLimit = std::stoull(next());
            } else if (a == "--small") {
                // The weekday bands repeat every seven lines, so 42 daily deals cover each weekday
                // six times. The tutorial size is left alone, and --small overwrites only these
                // three sizes.
                options.winning = options.monthly = 40;
                options.daily = 42;
            } else {
                std::cerr << "deal_table_maker: unknown option " << a << "\n" << kHelp;
                return 2;
            }
        } catch (const std::exception&) {
            std::cerr << "deal_table_maker: bad value for " << a << "\n";
            return 2;
        }
    }
    // Tested after the loop so that the two options may come in any order.
    if (!haveSeed || options.outDir.empty()) {
        std::cerr << "deal_table_maker: --seed and --out are required\n" << kHelp;
        return 2;
    }
    // The result of Run becomes the exit code.
    return solver::TableMaker(options).Run(std::cout);
}
