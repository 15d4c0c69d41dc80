// deal_table_maker: writes the six shipped deal tables from a seed.
#include <iostream>
#include <string>

#include "solver/TableMaker.h"

namespace {

constexpr const char* kHelp = R"(usage: deal_table_maker --seed S --out DIR [--threads T] [--max-nodes N]

Writes DIR/tutorial_levels.csv (20 deals, easiest first),
DIR/winning_solitaire_datas.csv (10000), DIR/daily_solitaire_datas.csv (7300)
and DIR/monthly_activitys/{easy,normal,hard}_solitaire_datas.csv (2000 each):
one deal line per line, LF endings, no header, no deal twice.

Candidate n is a shuffle drawn from (S, n) by the tool's own xoshiro256**
generator, so the same seed writes byte-identical files on any machine and
with any thread count. A candidate is kept only when the solver wins it in
draw one and in draw three within N positions each (default 100000) and the
independent replayer confirms both move lists. Before anything is written,
every line is parsed again, checked for duplicates across all six tables and
both solutions are replayed again; on any problem nothing is written and the
exit code is 1.

Difficulty: each kept deal is played 32 times in draw one by a simple player
that follows the table's hint order (tableau to foundation; tableau moves and
foundation cards brought down; the waste), picks at random among hints of the
first kind found, never looks ahead, draws when there is no hint and gives up
after 2 recycles without progress (progress: a card up, a card turned, a waste
card played). Each game has its own seed from (S, n). The grade is the share
of the 32 games won, ties broken by the mean number of cards it got up, then
by fewer moves. The 20 easiest deals form the tutorial, the next 2000 the easy
table, the 2000 hardest the hard table and 2000 around the middle of the rest
the normal table; the winning and daily tables take the others in candidate
order.

Options:
  --seed S       seed (required)
  --out DIR      output folder (required)
  --threads T    worker threads (default 1); does not change the output
  --max-nodes N  solver position limit per deal and draw mode (default 100000);
                 it changes which candidates are kept, so keep it fixed
  --small        tiny tables (tutorial 20, others 40) for quick trials
)";

}  // namespace

int main(int argc, char** argv) {
  solver::MakerOptions options;
  bool haveSeed = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "deal_table_maker: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    try {
      if (a == "--help" || a == "-h") {
        std::cout << kHelp;
        return 0;
      } else if (a == "--seed") {
        options.seed = std::stoull(next());
        haveSeed = true;
      } else if (a == "--out") {
        options.outDir = next();
      } else if (a == "--threads") {
        options.threads = std::max(1, std::stoi(next()));
      } else if (a == "--max-nodes") {
        options.nodeLimit = std::stoull(next());
      } else if (a == "--small") {
        options.winning = options.daily = options.monthly = 40;
      } else {
        std::cerr << "deal_table_maker: unknown option " << a << "\n" << kHelp;
        return 2;
      }
    } catch (const std::exception&) {
      std::cerr << "deal_table_maker: bad value for " << a << "\n";
      return 2;
    }
  }
  if (!haveSeed || options.outDir.empty()) {
    std::cerr << "deal_table_maker: --seed and --out are required\n" << kHelp;
    return 2;
  }
  return solver::TableMaker(options).Run(std::cout);
}
