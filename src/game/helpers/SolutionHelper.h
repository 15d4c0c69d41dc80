#pragma once
// The deal library: six deal tables loaded once at start-up, and deals handed
// out from them. A deal is 52 card indexes by card slot; a deal line is the
// same numbers in decimal joined by ",".
//
//   co_await SolutionHelper::Initialize();                 // start-up, once
//   SolutionPoker(SolutionHelper::LevelSolutionWithTutorial());
//   SolutionHelper::AppendDailyChallenge(DateTicks::FromDate(2024, 3, 20),
//                                        [](const std::vector<int>& deal) { ... });
//
// The winnable and the monthly tables lose every entry drawn from them, so no
// entry is dealt twice in one run; the tutorial and daily tables never change.
#include "engine/routine/Routine.h"
#include "game/helpers/DealTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class SolutionHelper {
public:
    using DealCallback = std::function<void(const std::vector<int>&)>;

    // The table's relative paths among the loose content files.
    static constexpr std::string_view kTutorialFile = "tutorial_levels.csv";
    static constexpr std::string_view kWinningFile = "winning_solitaire_datas.csv";
    static constexpr std::string_view kDailyFile = "daily_solitaire_datas.csv";
    static constexpr std::string_view kMonthlyEasyFile = "monthly_activitys/easy_solitaire_datas.csv";
    static constexpr std::string_view kMonthlyNormalFile = "monthly_activitys/normal_solitaire_datas.csv";
    static constexpr std::string_view kMonthlyHardFile = "monthly_activitys/hard_solitaire_datas.csv";

    // Loads the six tables afresh, one per frame. A missing file leaves its
    // table empty; a line that is neither blank nor a whole deal is left out,
    // with one warning for the file.
    static engine::Routine Initialize();
    // Reads the six files now and checks their lines on a worker thread;
    // the next Initialize takes what it found (start-up calls this early, so
    // the checking overlaps the loading screen's frames).
    static void ReadAhead();

    // The winnable table still holds an entry.
    static bool HasSolution();
    // Tutorial entry PlayCount while there is one, else a winnable deal.
    static std::vector<int> LevelSolutionWithTutorial();
    // Tutorial entry PlayCount while there is one, else a fresh shuffle.
    static std::vector<int> LevelRandomSolution();
    // 0 the easy table, 3 the hard one, any other code the normal one.
    static std::vector<int> LevelSolutionWithMonthly(int play_mode);
    // Passes the deal of the local date `dateTime` (a tick count) to the
    // callback: entry 0 on 1 January 2017, one entry further each day, cycling.
    static void AppendDailyChallenge(int64_t dateTime, const DealCallback& callback);

    // Draws a uniformly chosen entry and removes it from the table.
    static std::vector<int> RandomWitArrays(DealTable& normal_solitaire_datas);
    // Parses a deal line; a piece that is not an integer reads 0. An absent or
    // blank line gives a fresh shuffle. Nothing checks the count or range.
    static std::vector<int> SplitLevelSolution(std::optional<std::string_view> string_level);
    // The line holds each of the 52 card indexes exactly once.
    static bool IsDealLine(std::string_view line);
    // The deal holds each of the 52 card indexes exactly once.
    static bool IsWholeDeal(const std::vector<int>& deal);
    // Bytes the loaded deal tables take, for the memory figures.
    static int64_t TableBytes();
    // A uniformly random order of the 52 cards.
    static std::vector<int> RandomSolution();

    // Splits a deal file into its lines (LF, CR LF or CR; a leading byte-order
    // mark dropped; a break at the very end adds no line).
    static std::vector<std::string> SplitLines(std::string_view text);
    // The same lines one by one, without copying them.
    static void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& line);
    // Makes the shuffles repeatable (tests).
    static void SeedRandom(uint64_t seed);

private:
    static constexpr size_t kTableCount = 6;
    struct CheckedTable {
        bool found = false;
        DealTable table;
        size_t bad = 0, firstBad = 0;
    };
    struct AheadTables {
        std::array<std::string, kTableCount> files;
        std::array<CheckedTable, kTableCount> checked;
        std::jthread worker;
    };
    struct TableFile {
        DealTable* table;
        std::string_view file;
    };

    static engine::Routine LoadSolitaireDatas(DealTable& solitaire_datas, std::string asset_path, CheckedTable checked);
    static CheckedTable CheckTable(const std::optional<std::vector<uint8_t>>& bytes);
    static std::unique_ptr<AheadTables>& PendingAhead();
    static std::vector<int> Deal(const DealTable& table, std::size_t index);

    static inline DealTable tutorial_levels;
    static inline DealTable winning_solitaire_datas;
    static inline DealTable daily_solitaire_datas;
    static inline DealTable monthly_easy_solitaire_datas;
    static inline DealTable monthly_normal_solitaire_datas;
    static inline DealTable monthly_hard_solitaire_datas;

    static inline const std::array<TableFile, kTableCount> kTables = {{
        {&tutorial_levels, kTutorialFile},
        {&winning_solitaire_datas, kWinningFile},
        {&daily_solitaire_datas, kDailyFile},
        {&monthly_easy_solitaire_datas, kMonthlyEasyFile},
        {&monthly_normal_solitaire_datas, kMonthlyNormalFile},
        {&monthly_hard_solitaire_datas, kMonthlyHardFile},
    }};
};
