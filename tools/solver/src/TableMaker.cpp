#include "solver/TableMaker.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>
#include <unordered_set>

#include "solver/DealGenerator.h"
#include "solver/DealParser.h"
#include "solver/OrderedParallel.h"
#include "solver/Replayer.h"
#include "solver/Solver.h"

namespace solver {

namespace {

constexpr std::uint64_t kBatch = 2048;
constexpr std::uint64_t kGradeStream = 1;

bool Easier(const Candidate* a, const Candidate* b) {
  if (a->grade.EasierThan(b->grade)) return true;
  if (b->grade.EasierThan(a->grade)) return false;
  return a->number < b->number;
}

}  // namespace

TableMaker::TableMaker(MakerOptions options) : options_(std::move(options)) {}

Candidate TableMaker::Evaluate(std::uint64_t seed, std::uint64_t number, std::uint64_t nodeLimit) {
  Candidate c;
  c.number = number;
  c.deal = GenerateDeal(seed, number);
  // Each call makes its own solvers, so nothing carries over between candidates.
  SolveLimits limits{nodeLimit, 0};
  SolveResult one = Solver(DrawMode::kOne, limits).Solve(c.deal);
  if (one.status != SolveStatus::kWon || !CheckSolution(c.deal, 1, one.moves).empty()) return c;
  SolveResult three = Solver(DrawMode::kThree, limits).Solve(c.deal);
  if (three.status != SolveStatus::kWon || !CheckSolution(c.deal, 3, three.moves).empty()) return c;
  c.drawOne = std::move(one.moves);
  c.drawThree = std::move(three.moves);
  c.grade = GradeDeal(c.deal, DeriveSeed(seed, number, kGradeStream));
  c.kept = true;
  return c;
}

std::vector<DealTable> TableMaker::Select(std::vector<const Candidate*> kept) const {
  std::vector<DealTable> tables = {
      {"tutorial_levels.csv", {}},
      {"winning_solitaire_datas.csv", {}},
      {"daily_solitaire_datas.csv", {}},
      {"monthly_activitys/easy_solitaire_datas.csv", {}},
      {"monthly_activitys/normal_solitaire_datas.csv", {}},
      {"monthly_activitys/hard_solitaire_datas.csv", {}},
  };
  std::vector<const Candidate*> byEase = kept;
  std::sort(byEase.begin(), byEase.end(), Easier);
  const std::size_t t = options_.tutorial, m = options_.monthly;
  std::unordered_set<std::uint64_t> taken;
  auto take = [&](DealTable& table, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) {
      table.deals.push_back(byEase[i]);
      taken.insert(byEase[i]->number);
    }
  };
  take(tables[0], 0, t);
  take(tables[3], t, m);
  take(tables[5], byEase.size() - m, m);
  // The normal table is cut from the middle of what is left between easy and hard.
  std::size_t restBegin = t + m, restEnd = byEase.size() - m;
  std::size_t middle = restBegin + (restEnd - restBegin) / 2;
  take(tables[4], middle - m / 2, m);
  for (const Candidate* c : kept) {
    if (taken.count(c->number)) continue;
    if (tables[1].deals.size() < static_cast<std::size_t>(options_.winning)) {
      tables[1].deals.push_back(c);
    } else if (tables[2].deals.size() < static_cast<std::size_t>(options_.daily)) {
      tables[2].deals.push_back(c);
    }
  }
  return tables;
}

std::string TableMaker::Validate(const std::vector<DealTable>& tables) {
  std::unordered_set<std::string> seen;
  for (const DealTable& table : tables) {
    for (std::size_t i = 0; i < table.deals.size(); ++i) {
      const Candidate& c = *table.deals[i];
      std::string where = table.file + " line " + std::to_string(i + 1);
      std::string line = FormatDeal(c.deal);
      DealParseResult parsed = ParseDeal(line);
      if (!parsed.ok || parsed.deal != c.deal) return where + ": malformed deal line (" + parsed.error + ")";
      if (!seen.insert(line).second) return where + ": deal appears twice";
      if (!c.kept) return where + ": deal not proved winnable";
      std::string one = CheckSolution(c.deal, 1, c.drawOne);
      if (!one.empty()) return where + ": draw-one solution does not replay: " + one;
      std::string three = CheckSolution(c.deal, 3, c.drawThree);
      if (!three.empty()) return where + ": draw-three solution does not replay: " + three;
    }
  }
  return {};
}

std::string TableMaker::Write(const std::vector<DealTable>& tables, const std::string& outDir) {
  namespace fs = std::filesystem;
  for (const DealTable& table : tables) {
    fs::path path = fs::path(outDir) / table.file;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Candidate* c : table.deals) out << FormatDeal(c->deal) << '\n';
    out.flush();
    if (!out) return "cannot write " + path.string();
  }
  return {};
}

void TableMaker::Report(const std::vector<DealTable>& tables, std::ostream& log) const {
  log << std::fixed << std::setprecision(3);
  for (const DealTable& table : tables) {
    std::vector<double> shares;
    double foundation = 0;
    for (const Candidate* c : table.deals) {
      shares.push_back(c->grade.WinShare());
      foundation += c->grade.MeanFoundation();
    }
    std::sort(shares.begin(), shares.end());
    double mean = 0;
    for (double s : shares) mean += s;
    std::size_t n = shares.size();
    if (n == 0) continue;
    log << table.file << ": " << n << " deals; simple-player win share min " << shares.front() << " p10 "
        << shares[n / 10] << " median " << shares[n / 2] << " p90 " << shares[n * 9 / 10] << " max "
        << shares.back() << " mean " << mean / n << "; mean cards up " << foundation / n << "\n";
  }
}

int TableMaker::Run(std::ostream& log) {
  const auto started = std::chrono::steady_clock::now();
  const std::size_t needed = options_.tutorial + options_.winning + options_.daily + 3 * options_.monthly;
  // A little more than needed, so the normal table can be cut from the middle.
  const std::size_t wanted = needed + needed / 40 + 1;
  std::vector<const Candidate*> kept;
  std::uint64_t next = 0;
  candidates_.reserve(wanted * 2);
  while (kept.size() < wanted) {
    std::vector<Candidate> batch;
    batch.reserve(kBatch);
    OrderedParallelFor<Candidate>(
        kBatch, options_.threads,
        [&](std::size_t i, int) { return Evaluate(options_.seed, next + i, options_.nodeLimit); },
        [&](std::size_t, Candidate c) { batch.push_back(std::move(c)); });
    next += kBatch;
    for (Candidate& c : batch) candidates_.push_back(std::move(c));
    kept.clear();
    for (const Candidate& c : candidates_) {
      if (c.kept) kept.push_back(&c);
    }
    log << "candidates " << next << ", kept " << kept.size() << "\n" << std::flush;
    if (kept.size() < wanted && next >= 8 * wanted + 4 * kBatch) {
      log << "error: too few candidates are proved winnable; raise --max-nodes\n";
      return 1;
    }
  }
  std::vector<DealTable> tables = Select(kept);
  std::string problem = Validate(tables);
  if (problem.empty()) {
    std::size_t sizes[] = {static_cast<std::size_t>(options_.tutorial), static_cast<std::size_t>(options_.winning),
                           static_cast<std::size_t>(options_.daily), static_cast<std::size_t>(options_.monthly),
                           static_cast<std::size_t>(options_.monthly), static_cast<std::size_t>(options_.monthly)};
    for (std::size_t i = 0; i < tables.size() && problem.empty(); ++i) {
      if (tables[i].deals.size() != sizes[i]) problem = tables[i].file + ": too few deals";
    }
  }
  if (!problem.empty()) {
    log << "error: nothing written: " << problem << "\n";
    return 1;
  }
  std::string written = Write(tables, options_.outDir);
  if (!written.empty()) {
    log << "error: " << written << "\n";
    return 1;
  }
  Report(tables, log);
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
  log << "candidates tried " << next << ", kept " << kept.size() << ", " << options_.threads << " threads, "
      << std::setprecision(1) << spent.count() << " s\n";
  return 0;
}

}  // namespace solver
