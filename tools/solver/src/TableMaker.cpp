/*
 * Tries numbered deals from one seed until six CSV tables of solitaire deals can be filled, then
 * checks, writes and reports them. Run evaluates a batch in parallel, adds the deals that passed
 * to candidates_ and makes a trial selection over all of them. What that selection lacks decides
 * which deals the next batch still bothers to solve. The tables hold pointers to the stored
 * candidates, so they are good only as long as no more are added.
 */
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

// The wanted bands change only between batches, so another batch size can change which deals are
// kept, and with them the tables made from the same seed.
constexpr std::uint64_t kBatch = 2048;

// Ties go to the lower number, so two different candidates never compare equal and std::sort gives
// one fixed order.
bool Easier(const Candidate* a, const Candidate* b)
{
    if (a->grade.EasierThan(b->grade))
        return true;
    if (b->grade.EasierThan(a->grade))
        return false;
    return a->number < b->number;
}

// A grading that was stopped early has no band, because its win count comes from fewer games than
// the band limits are meant for.
std::optional<Band> BandOf(const Candidate& c)
{
    if (c.grade.careful.games < kGradeGames)
        return std::nullopt;
    return BandOfWins(c.grade.careful.wins);
}

} // namespace

// Tests whether the range of win counts still possible overlaps a wanted band. For instance, a
// range of 3 to 13 meets a band of 12 to 20, since 3 <= 20 and 13 >= 12.
bool Wanted::Reaches(int minWins, int maxWins) const
{
    for (const BandWins& b : kBands) {
        if (bands[static_cast<int>(b.band)] && minWins <= b.maxWins && maxWins >= b.minWins)
            return true;
    }
    return false;
}

TableMaker::TableMaker(MakerOptions options) : options_(std::move(options)) {}

// Runs on several threads at once and only reads `wanted`. Each early return leaves `kept` unset,
// which is how Run knows to drop the candidate.
Candidate TableMaker::Evaluate(std::uint64_t seed, std::uint64_t number, std::uint64_t nodeLimit, const Wanted& wanted)
{
    Candidate c;
    c.number = number;
    c.deal = GenerateDeal(seed, number);
    // Drawn from the deal itself, so its grade does not depend on the thread or the batch; both
    // players are graded with the same seed.
    const std::uint64_t gradeSeed = GradeSeed(c.deal);
    // Grading comes first: once only some bands lack deals, most candidates are
    // left after a few games, unsolved.
    c.grade.careful = GradeCareful(c.deal, gradeSeed, [&](int wins, int played) {
        // The wins so far are the lowest final count, and winning all the games left gives the
        // highest. After 4 wins in 10 games the range is 4 to kGradeGames - 6.
        return wanted.any || wanted.Reaches(wins, wins + kGradeGames - played);
    });
    if (c.grade.careful.games < kGradeGames)
        return c;
    // The full win count is now known, so the band can be tested exactly; a count that belongs to
    // no band is dropped here too.
    if (!wanted.any) {
        std::optional<Band> band = BandOf(c);
        if (!band || !wanted.bands[static_cast<int>(*band)])
            return c;
    }
    // Each call makes its own solvers, so nothing carries over between candidates.
    SolveLimits limits{nodeLimit, 0};
    // A won status is not enough: the moves must also replay on the deal, and an empty string from
    // CheckSolution means they do.
    SolveResult one = Solver(DrawMode::kOne, limits).Solve(c.deal);
    if (one.status != SolveStatus::kWon || !CheckSolution(c.deal, 1, one.moves).empty())
        return c;
    SolveResult three = Solver(DrawMode::kThree, limits).Solve(c.deal);
    if (three.status != SolveStatus::kWon || !CheckSolution(c.deal, 3, three.moves).empty())
        return c;
    c.drawOne = std::move(one.moves);
    c.drawThree = std::move(three.moves);
    c.grade.simple = GradeSimple(c.deal, gradeSeed);
    c.kept = true;
    return c;
}

// Must count the same bands that Select asks for with `take`. Run subtracts the lacking counts
// from these unsigned numbers, which would wrap around if the two disagreed.
std::array<std::size_t, kBandCount> TableMaker::BandNeeds() const
{
    std::array<std::size_t, kBandCount> needs{};
    needs[static_cast<int>(Band::kEasy)] += options_.monthly;
    needs[static_cast<int>(Band::kNormal)] += options_.monthly;
    needs[static_cast<int>(Band::kHard)] += options_.monthly;
    for (int i = 0; i < options_.daily; ++i)
        ++needs[static_cast<int>(DailyBand(WeekdayOfDailyLine(i)))];
    return needs;
}

// Depends on the order of `kept` and starts afresh on each call, since a later batch may bring
// easier deals that change the tutorial table and so all that follows. `lacking` may be null.
std::vector<DealTable> TableMaker::Select(const std::vector<const Candidate*>& kept,
                                          std::array<std::size_t, kBandCount>* lacking) const
{
    // The order is fixed: the code below, the sizes in Run and the daily part of Report find the
    // tables by index.
    std::vector<DealTable> tables = {
        {"tutorial_levels.csv", {}},
        {"winning_solitaire_datas.csv", {}},
        {"daily_solitaire_datas.csv", {}},
        {"monthly_activitys/easy_solitaire_datas.csv", {}},
        {"monthly_activitys/normal_solitaire_datas.csv", {}},
        {"monthly_activitys/hard_solitaire_datas.csv", {}},
    };
    // Sorts a copy, because the winning table and the bands need `kept` in its own order.
    std::vector<const Candidate*> byEase = kept;
    std::sort(byEase.begin(), byEase.end(), Easier);
    std::unordered_set<std::uint64_t> taken;
    for (std::size_t i = 0; i < byEase.size() && i < static_cast<std::size_t>(options_.tutorial); ++i) {
        tables[0].deals.push_back(byEase[i]);
        taken.insert(byEase[i]->number);
    }
    // The winning table takes the first deals as they come, so it keeps the
    // spread of all winnable deals; the bands are served from the rest.
    std::size_t rest = 0;
    // Tutorial deals fail the insert and are passed over. With 5 winning deals wanted and 2
    // tutorial deals among the first 7, `rest` stops at 7 and the bands start there.
    for (; rest < kept.size() && tables[1].deals.size() < static_cast<std::size_t>(options_.winning); ++rest) {
        if (taken.insert(kept[rest]->number).second)
            tables[1].deals.push_back(kept[rest]);
    }
    std::array<std::vector<const Candidate*>, kBandCount> queues;
    for (; rest < kept.size(); ++rest) {
        std::optional<Band> band = BandOf(*kept[rest]);
        // The tutorial deals were picked from the whole list, so some may lie in this part as
        // well.
        if (band && !taken.count(kept[rest]->number))
            queues[static_cast<int>(*band)].push_back(kept[rest]);
    }
    std::array<std::size_t, kBandCount> front{};
    std::array<std::size_t, kBandCount> missing{};
    // An empty queue is counted and not treated as an error, so that one pass finds the shortage
    // of every band. Band and deal are pushed together, which keeps both lists in step for
    // Validate.
    auto take = [&](DealTable& table, Band band) {
        const int b = static_cast<int>(band);
        if (front[b] == queues[b].size()) {
            ++missing[b];
            return;
        }
        table.bands.push_back(band);
        table.deals.push_back(queues[b][front[b]++]);
    };
    // Monthly tables are served before the daily one, so a band that runs short is first missed in
    // the daily table.
    for (int i = 0; i < options_.monthly; ++i) {
        take(tables[3], Band::kEasy);
        take(tables[4], Band::kNormal);
        take(tables[5], Band::kHard);
    }
    for (int i = 0; i < options_.daily; ++i)
        take(tables[2], DailyBand(WeekdayOfDailyLine(i)));
    if (lacking)
        *lacking = missing;
    return tables;
}

// Returns the first problem found, or an empty string. `seen` spans all tables and compares the
// deal text, so it also catches two numbers that gave the same deal.
std::string TableMaker::Validate(const std::vector<DealTable>& tables)
{
    std::unordered_set<std::string> seen;
    for (const DealTable& table : tables) {
        for (std::size_t i = 0; i < table.deals.size(); ++i) {
            const Candidate& c = *table.deals[i];
            std::string where = table.file + " line " + std::to_string(i + 1);
            std::string line = FormatDeal(c.deal);
            DealParseResult parsed = ParseDeal(line);
            if (!parsed.ok || parsed.deal != c.deal)
                return where + ": malformed deal line (" + parsed.error + ")";
            if (!seen.insert(line).second)
                return where + ": deal appears twice";
            if (!c.kept)
                return where + ": deal not proved winnable";
            // The tutorial and winning tables have no bands listed, so this check passes them by.
            if (i < table.bands.size() && table.bands[i] && BandOf(c) != table.bands[i]) {
                return where + ": careful player won " + std::to_string(c.grade.careful.wins) + " of " +
                       std::to_string(c.grade.careful.games) + " games, outside the " + BandInfo(*table.bands[i]).name +
                       " band";
            }
            std::string one = CheckSolution(c.deal, 1, c.drawOne);
            if (!one.empty())
                return where + ": draw-one solution does not replay: " + one;
            std::string three = CheckSolution(c.deal, 3, c.drawThree);
            if (!three.empty())
                return where + ": draw-three solution does not replay: " + three;
        }
    }
    return {};
}

// Stops at the first file that fails; those before it are already written.
std::string TableMaker::Write(const std::vector<DealTable>& tables, const std::string& outDir)
{
    namespace fs = std::filesystem;
    for (const DealTable& table : tables) {
        fs::path path = fs::path(outDir) / table.file;
        std::error_code ec;
        // The error code is not looked at, because a missing directory makes the stream fail to
        // open and the test after the flush reports that.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const Candidate* c : table.deals)
            out << FormatDeal(c->deal) << '\n';
        // Pushes out the buffered lines first, so that a failed write shows in the stream state
        // tested next.
        out.flush();
        if (!out)
            return "cannot write " + path.string();
    }
    return {};
}

namespace {

// Needs at least one share, which both callers see to by skipping empty groups. With 25 shares,
// p10, median and p90 are the sorted entries 2, 12 and 22.
void Distribution(const char* who, std::vector<double> shares, std::ostream& log)
{
    std::sort(shares.begin(), shares.end());
    double mean = 0;
    for (double s : shares)
        mean += s;
    const std::size_t n = shares.size();
    log << " " << who << " min " << shares.front() << " p10 " << shares[n / 10] << " median " << shares[n / 2]
        << " p90 " << shares[n * 9 / 10] << " max " << shares.back() << " mean " << mean / n << ";";
}

} // namespace

// The number format set here stays on the stream, so Run sets its own precision again for the
// closing line.
void TableMaker::Report(const std::vector<DealTable>& tables, std::ostream& log) const
{
    log << std::fixed << std::setprecision(3);
    for (const DealTable& table : tables) {
        const std::size_t n = table.deals.size();
        if (n == 0)
            continue;
        std::vector<double> careful, simple;
        double carefulUp = 0, simpleUp = 0;
        for (const Candidate* c : table.deals) {
            careful.push_back(c->grade.careful.WinShare());
            simple.push_back(c->grade.simple.WinShare());
            carefulUp += c->grade.careful.MeanFoundation();
            simpleUp += c->grade.simple.MeanFoundation();
        }
        log << table.file << ": " << n << " deals; win share";
        Distribution("careful", careful, log);
        Distribution("simple", simple, log);
        log << " mean cards up careful " << carefulUp / n << " simple " << simpleUp / n << "\n";
    }
    const DealTable& daily = tables[2];
    static const char* kDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (int day = 0; day < 7; ++day) {
        std::vector<double> careful, simple;
        for (std::size_t i = 0; i < daily.deals.size(); ++i) {
            if (WeekdayOfDailyLine(i) != day)
                continue;
            careful.push_back(daily.deals[i]->grade.careful.WinShare());
            simple.push_back(daily.deals[i]->grade.simple.WinShare());
        }
        if (careful.empty())
            continue;
        log << "  daily " << kDays[day] << ": " << careful.size() << " deals (" << BandInfo(DailyBand(day)).name
            << ");";
        Distribution("careful", careful, log);
        Distribution("simple", simple, log);
        log << "\n";
    }
}

int TableMaker::Run(std::ostream& log)
{
    const auto started = std::chrono::steady_clock::now();
    if (options_.daily % 7 != 0) {
        log << "error: the daily table's length must be a multiple of 7, so each line keeps its weekday\n";
        return 1;
    }
    const std::array<std::size_t, kBandCount> needs = BandNeeds();
    std::vector<const Candidate*> kept;
    std::uint64_t next = 0;
    Wanted wanted;
    while (true) {
        std::vector<Candidate> batch;
        batch.reserve(kBatch);
        // The workers read `next` and `wanted` by reference, so both may change only after this
        // call returns. The second function appends without a lock and relies on being called for
        // one result at a time, in index order.
        OrderedParallelFor<Candidate>(
            kBatch, options_.threads,
            [&](std::size_t i, int) { return Evaluate(options_.seed, next + i, options_.nodeLimit, wanted); },
            [&](std::size_t, Candidate c) { batch.push_back(std::move(c)); });
        next += kBatch;
        for (Candidate& c : batch) {
            if (c.kept)
                candidates_.push_back(std::move(c));
        }
        // Built anew each time, since adding candidates may have moved the ones the old pointers
        // referred to.
        kept.clear();
        for (const Candidate& c : candidates_)
            kept.push_back(&c);
        // What the next batch is for; it depends only on the batches before it.
        std::array<std::size_t, kBandCount> lacking{};
        std::vector<DealTable> trial = Select(kept, &lacking);
        // Until the winning table is full any winnable deal is of use; after that only deals for
        // the lacking bands are.
        bool done = trial[1].deals.size() == static_cast<std::size_t>(options_.winning);
        wanted.any = !done;
        for (int b = 0; b < kBandCount; ++b) {
            wanted.bands[b] = lacking[b] > 0;
            done = done && !wanted.bands[b];
        }
        log << "candidates " << next << ", kept " << kept.size() << ", band deals";
        for (int b = 0; b < kBandCount; ++b)
            log << " " << needs[b] - lacking[b] << "/" << needs[b];
        log << ", " << std::fixed << std::setprecision(0)
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s";
        log << "\n" << std::flush;
        if (done)
            break;
        // Tested after whole batches, so the last one ends at 977 * 2048 = 2000896. If that batch
        // fills the tables, the run still succeeds.
        if (next >= 2'000'000) {
            log << "error: too few candidates fall in the bands\n";
            return 1;
        }
    }
    // `kept` has not changed since the last trial, so this gives the same tables again.
    std::vector<DealTable> tables = Select(kept, nullptr);
    std::string problem = Validate(tables);
    if (problem.empty()) {
        // In the order of the tables in Select. The loop's end test does not cover the tutorial
        // table's length, but this does.
        std::size_t sizes[] = {static_cast<std::size_t>(options_.tutorial), static_cast<std::size_t>(options_.winning),
                               static_cast<std::size_t>(options_.daily),    static_cast<std::size_t>(options_.monthly),
                               static_cast<std::size_t>(options_.monthly),  static_cast<std::size_t>(options_.monthly)};
        for (std::size_t i = 0; i < tables.size() && problem.empty(); ++i) {
            if (tables[i].deals.size() != sizes[i])
                problem = tables[i].file + ": too few deals";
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

} // namespace solver
