#pragma once
// Builds the six shipped deal tables from one seed. Candidate n is
// GenerateDeal(seed, n); a candidate is kept only when the solver wins it in
// draw one and in draw three within the node limit and the independent
// replayer confirms both move lists. Kept deals are graded (DealGrader.h) and
// shared out: the 20 easiest to the tutorial (easiest first), the next
// easiest to the easy table, the hardest to the hard table, those around the
// middle to the normal table, and the rest in candidate order to the winning
// and daily tables. Everything depends only on the seed and the node limit,
// never on the thread count or the machine.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "solver/Deal.h"
#include "solver/DealGrader.h"
#include "solver/TableMove.h"

namespace solver {

struct MakerOptions {
  std::uint64_t seed = 1;
  int threads = 1;
  std::uint64_t nodeLimit = 100'000;
  std::string outDir;
  // Table sizes; the defaults are the shipped ones.
  int tutorial = 20;
  int winning = 10'000;
  int daily = 7'300;
  int monthly = 2'000;
};

struct Candidate {
  std::uint64_t number = 0;
  bool kept = false;
  Deal deal{};
  DealGrade grade;
  std::vector<TableMove> drawOne;
  std::vector<TableMove> drawThree;
};

struct DealTable {
  std::string file;  // relative to the output folder
  std::vector<const Candidate*> deals;
};

class TableMaker {
 public:
  explicit TableMaker(MakerOptions options);
  // Returns the process exit code; progress and figures go to `log`.
  int Run(std::ostream& log);

  static Candidate Evaluate(std::uint64_t seed, std::uint64_t number, std::uint64_t nodeLimit);
  // Checks every line before anything is written: well-formed, distinct
  // across all tables, and both stored solutions replay to a win. Empty when
  // all is well, else the first problem found.
  static std::string Validate(const std::vector<DealTable>& tables);
  static std::string Write(const std::vector<DealTable>& tables, const std::string& outDir);

 private:
  std::vector<DealTable> Select(std::vector<const Candidate*> kept) const;
  void Report(const std::vector<DealTable>& tables, std::ostream& log) const;

  MakerOptions options_;
  std::vector<Candidate> candidates_;
};

}  // namespace solver
