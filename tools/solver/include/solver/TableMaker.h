#pragma once
// Builds the six shipped deal tables from one seed. Candidate n is
// GenerateDeal(seed, n). It is graded by the careful player (DealGrader.h)
// and kept only when it is wanted (its band, DealTiers.h, still lacks deals,
// or the winning table does), the solver wins it in draw one and in draw
// three within the node limit and the independent replayer confirms both
// move lists. Kept deals are shared out: the 20 easiest to the tutorial
// (easiest first), the next ones in candidate order to the winning table,
// and the rest, in candidate order, to the band tables from their bands,
// the daily table line by line from the band of its weekday. Everything depends only on the seed and the
// node limit, never on the thread count or the machine.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "solver/Deal.h"
#include "solver/DealGrader.h"
#include "solver/DealTiers.h"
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
    int daily = 7'301; // a multiple of 7, so each line keeps its weekday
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
    std::string file; // relative to the output folder
    std::vector<const Candidate*> deals;
    // The band each line must be in; none for a table of any difficulty.
    std::vector<std::optional<Band>> bands = {};
};

// What the next candidates are graded and proved for.
struct Wanted {
    bool any = true; // the winning table still lacks deals
    std::array<bool, kBandCount> bands{};
    bool Reaches(int minWins, int maxWins) const;
};

class TableMaker {
public:
    explicit TableMaker(MakerOptions options);
    // Returns the process exit code; progress and figures go to `log`.
    int Run(std::ostream& log);

    static Candidate Evaluate(std::uint64_t seed, std::uint64_t number, std::uint64_t nodeLimit,
                              const Wanted& wanted = {});
    // Checks every line before anything is written: well-formed, distinct
    // across all tables, in its band, and both stored solutions replay to a
    // win. Empty when all is well, else the first problem found.
    static std::string Validate(const std::vector<DealTable>& tables);
    static std::string Write(const std::vector<DealTable>& tables, const std::string& outDir);

    // How many deals of each band the tables take.
    std::array<std::size_t, kBandCount> BandNeeds() const;
    // `kept` in candidate order; `lacking` gets how many deals each band was short of.
    std::vector<DealTable> Select(const std::vector<const Candidate*>& kept,
                                  std::array<std::size_t, kBandCount>* lacking) const;

private:
    void Report(const std::vector<DealTable>& tables, std::ostream& log) const;

    MakerOptions options_;
    std::vector<Candidate> candidates_;
};

} // namespace solver
