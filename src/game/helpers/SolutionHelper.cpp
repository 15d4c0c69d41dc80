/*
 * Loads the deal tables and hands out deals from them, with a shuffle standing in wherever a table
 * has nothing to give. File bytes are read on the calling thread, their lines are checked on a
 * worker, and Initialize joins that worker before it moves the checked tables into the shared
 * static ones. Draws that use up a table go through RandomWitArrays; tutorial and daily lookups
 * leave their table as it was. Shuffles and draws share one generator, except the daily fallback,
 * which seeds its own.
 */
#include "game/helpers/SolutionHelper.h"

#include "engine/core/Log.h"
#include "game/datas/GameData.h"
#include "game/helpers/DateTicks.h"
#include "game/helpers/LooseFiles.h"
#include "game/rules/KlondikeCard.h"

#include <charconv>
#include <memory>
#include <numeric>
#include <random>
#include <thread>

namespace {

// Created on first use and shared by the shuffles and draws that are not tied to a day, so
// SeedRandom makes them repeatable together. Nothing locks it, so it must not be reached from the
// ReadAhead worker.
std::mt19937_64& Generator()
{
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

// Unbiased 0..bound-1 by rejection: the same numbers on every standard library.
uint64_t Below(std::mt19937_64& random, uint64_t bound)
{
    // Values below the threshold are redrawn so that each remainder is equally likely. For bound
    // 52 the threshold is 16, and the 2^64 - 16 values left divide evenly by 52. The bound must
    // not be 0.
    const uint64_t threshold = (0 - bound) % bound; // 2^64 mod bound
    uint64_t value = random();
    while (value < threshold)
        value = random();
    return value % bound;
}

std::vector<int> Shuffled(std::mt19937_64& random)
{
    std::vector<int> deal(KlondikeCard::kCount);
    std::iota(deal.begin(), deal.end(), 0);
    for (size_t i = deal.size() - 1; i > 0; --i)
        std::swap(deal[i], deal[Below(random, i + 1)]);
    return deal;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimEnd(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text)
{
    text = TrimEnd(text);
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

int ParsePiece(std::string_view piece)
{
    piece = Trim(piece);
    // from_chars takes no leading plus, so it is stripped here; "+-5" is refused first, or it
    // would read as -5.
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        if (piece.empty() || piece.front() == '-')
            return 0;
    }
    int value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Both an overflow and leftover characters give 0, so "7x" reads 0 and not 7.
    if (error != std::errc() || end != piece.data() + piece.size())
        return 0;
    return value;
}

// The daily table's first day.
const int64_t kDailyEpoch = DateTicks::FromDate(2017, 1, 1);

} // namespace

engine::Routine SolutionHelper::Initialize()
{
    if (!PendingAhead())
        ReadAhead();
    // Moving the pointer out empties the slot, so a later Initialize reads the files afresh. The
    // join must come before checked is touched, because the worker writes it without a lock.
    std::unique_ptr<AheadTables> ahead = std::move(PendingAhead());
    // Waits only when the worker is behind the frames since it started.
    ahead->worker.join();
    for (size_t i = 0; i < kTables.size(); ++i)
        co_await LoadSolitaireDatas(*kTables[i].table, ahead->files[i], std::move(ahead->checked[i]));
}

void SolutionHelper::ReadAhead()
{
    auto ahead = std::make_unique<AheadTables>();
    std::array<std::optional<std::vector<uint8_t>>, kTableCount> bytes;
    for (size_t i = 0; i < kTables.size(); ++i) {
        ahead->files[i] = std::string(kTables[i].file);
        bytes[i] = LooseFiles::Read(ahead->files[i]);
    }
    // The worker writes through a raw pointer, which stays valid because moving the unique_ptr
    // does not move the object. If a second ReadAhead replaces an unused one, the jthread,
    // declared last in AheadTables, is destroyed first and joins before the arrays go.
    ahead->worker = std::jthread([tables = ahead.get(), bytes = std::move(bytes)] {
        for (size_t i = 0; i < bytes.size(); ++i)
            tables->checked[i] = CheckTable(bytes[i]);
    });
    PendingAhead() = std::move(ahead);
}

int64_t SolutionHelper::TableBytes()
{
    int64_t bytes = 0;
    for (const DealTable* table :
         {&tutorial_levels, &winning_solitaire_datas, &daily_solitaire_datas, &monthly_easy_solitaire_datas,
          &monthly_normal_solitaire_datas, &monthly_hard_solitaire_datas})
        bytes += table->Bytes();
    return bytes;
}

engine::Routine SolutionHelper::LoadSolitaireDatas(DealTable& solitaire_datas, std::string asset_path,
                                                   CheckedTable checked)
{
    // Cleared first, so a reload whose file has gone leaves an empty table and not the old deals.
    solitaire_datas.Clear();
    if (!checked.found) {
        engine::LogWarning("deal table ", asset_path, " not found; it stays empty");
    } else {
        solitaire_datas = std::move(checked.table);
        if (checked.bad > 0)
            engine::LogWarning("deal table ", asset_path, ": ", checked.bad,
                               " bad deal line(s) left out, the first on line ", checked.firstBad);
    }
    co_await engine::NextFrame();
}

SolutionHelper::CheckedTable SolutionHelper::CheckTable(const std::optional<std::vector<uint8_t>>& bytes)
{
    CheckedTable checked;
    if (!bytes)
        return checked;
    checked.found = true;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // A blank entry deals a shuffle and stays; a damaged line would deal
    // missing or doubled cards and is left out.
    size_t number = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++number;
        // Blank lines are caught before SplitLevelSolution, which would answer them with a
        // shuffle: that would fix the deal at load time and use the shared generator from the
        // worker thread.
        if (TrimEnd(line).empty()) {
            checked.table.Append({});
            return;
        }
        std::vector<int> deal = SplitLevelSolution(line);
        if (IsWholeDeal(deal))
            checked.table.Append(deal);
        else if (checked.bad++ == 0)
            checked.firstBad = number;
    });
    checked.table.Trim();
    return checked;
}

std::unique_ptr<SolutionHelper::AheadTables>& SolutionHelper::PendingAhead()
{
    static std::unique_ptr<AheadTables> ahead;
    return ahead;
}

std::vector<int> SolutionHelper::Deal(const DealTable& table, std::size_t index)
{
    std::optional<std::vector<int>> deal = table.At(index);
    return deal ? std::move(*deal) : RandomSolution();
}

bool SolutionHelper::HasSolution() { return !winning_solitaire_datas.Empty(); }

std::vector<int> SolutionHelper::LevelSolutionWithTutorial()
{
    int n = GameData::Get().PlayCount;
    // The sign is tested before the cast, since a negative count would turn into a huge index.
    // With 5 tutorial entries, PlayCount 0 to 4 gets one of them and 5 draws a winnable deal.
    if (n >= 0 && static_cast<size_t>(n) < tutorial_levels.Size())
        return Deal(tutorial_levels, static_cast<size_t>(n));
    return RandomWitArrays(winning_solitaire_datas);
}

std::vector<int> SolutionHelper::LevelRandomSolution()
{
    int n = GameData::Get().PlayCount;
    if (n >= 0 && static_cast<size_t>(n) < tutorial_levels.Size())
        return Deal(tutorial_levels, static_cast<size_t>(n));
    return RandomSolution();
}

std::vector<int> SolutionHelper::LevelSolutionWithMonthly(int play_mode)
{
    switch (play_mode) {
    case 0:
        return RandomWitArrays(monthly_easy_solitaire_datas);
    case 3:
        return RandomWitArrays(monthly_hard_solitaire_datas);
    default:
        return RandomWitArrays(monthly_normal_solitaire_datas);
    }
}

void SolutionHelper::AppendDailyChallenge(int64_t dateTime, const DealCallback& callback)
{
    const int64_t count = static_cast<int64_t>(daily_solitaire_datas.Size());
    engine::Log("每日挑战总数据：", count);
    if (!callback)
        return;
    // Whole days since the epoch, so the time of day drops out: 3 January 2017 is day 2. With 365
    // entries, day 365 (1 January 2018) is back at index 0.
    const int64_t day = (dateTime - kDailyEpoch) / DateTicks::kTicksPerDay;
    if (count == 0) {
        // Without a table a day still gets one fixed deal: a shuffle seeded by the day.
        engine::LogWarning("daily deal table is empty; day ", day, " gets a shuffle of its own");
        // A local generator, so asking again for the same day repeats the deal and the shared
        // generator does not advance.
        std::mt19937_64 random(static_cast<uint64_t>(day));
        callback(Shuffled(random));
        return;
    }
    // The calendar offers no earlier day; a date before the first day takes the first entry.
    const int64_t index = day > 0 ? day % count : 0;
    engine::Log("每日挑战index：", index);
    callback(Deal(daily_solitaire_datas, static_cast<size_t>(index)));
}

std::vector<int> SolutionHelper::RandomWitArrays(DealTable& normal_solitaire_datas)
{
    if (normal_solitaire_datas.Empty()) {
        engine::LogWarning("deal table drawn empty; dealing a fresh shuffle");
        return RandomSolution();
    }
    size_t index = static_cast<size_t>(Below(Generator(), normal_solitaire_datas.Size()));
    // The deal is copied out before Erase removes the entry. Once the table has run out, further
    // draws are plain shuffles.
    std::vector<int> deal = Deal(normal_solitaire_datas, index);
    normal_solitaire_datas.Erase(index);
    return deal;
}

std::vector<int> SolutionHelper::SplitLevelSolution(std::optional<std::string_view> string_level)
{
    std::string_view line = string_level ? TrimEnd(*string_level) : std::string_view();
    if (line.empty())
        return RandomSolution();
    std::vector<int> deal;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        // An empty piece reads 0 too, so "5,,7" gives 5, 0, 7 and there is one number more than
        // there are commas.
        deal.push_back(ParsePiece(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start)));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return deal;
}

bool SolutionHelper::IsDealLine(std::string_view line)
{
    // The blank test is needed because SplitLevelSolution turns a blank line into a valid shuffle,
    // which would pass.
    return !TrimEnd(line).empty() && IsWholeDeal(SplitLevelSolution(line));
}

bool SolutionHelper::IsWholeDeal(const std::vector<int>& deal)
{
    if (deal.size() != static_cast<size_t>(KlondikeCard::kCount))
        return false;
    std::vector<bool> seen(deal.size(), false);
    for (int card : deal) {
        if (card < 0 || card >= KlondikeCard::kCount || seen[static_cast<size_t>(card)])
            return false;
        seen[static_cast<size_t>(card)] = true;
    }
    return true;
}

std::vector<int> SolutionHelper::RandomSolution() { return Shuffled(Generator()); }

void SolutionHelper::ForEachLine(std::string_view text, const std::function<void(std::string_view)>& line)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            line(text.substr(pos));
            break;
        }
        line(text.substr(pos, end - pos));
        // CR LF is stepped over as one break: in "a\r\nb" the break is at 1 and the next line
        // starts at 3. Two LFs in a row count as two breaks with an empty line between them.
        pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

std::vector<std::string> SolutionHelper::SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void SolutionHelper::SeedRandom(uint64_t seed) { Generator().seed(seed); }
