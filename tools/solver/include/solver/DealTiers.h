#pragma once
// The difficulty bands, in careful-player wins of kGradeGames (32) draw-one
// games, and the weekday rhythm of the daily table. The daily table's line i
// is the deal of day i after 1 January 2017 (a Sunday), and of every day a
// multiple of the table's length later; with a length that is a multiple of
// seven every line keeps its weekday.
#include <cstddef>
#include <optional>

namespace solver {

enum class Band { kEasy, kFairlyEasy, kMedium, kNormal, kTricky, kHard };
constexpr int kBandCount = 6;

struct BandWins {
    Band band;
    const char* name;
    int minWins;
    int maxWins;
};

// Won at least 90 %, 75-90 %, 60-75 %, 40-60 %, 30-40 %, 10-30 % of the games.
constexpr BandWins kBands[kBandCount] = {
    {Band::kEasy, "easy", 29, 32},     {Band::kFairlyEasy, "fairly easy", 24, 28}, {Band::kMedium, "medium", 20, 23},
    {Band::kNormal, "normal", 13, 19}, {Band::kTricky, "tricky", 10, 12},          {Band::kHard, "hard", 4, 9},
};

// Empty for a deal won less than 10 % of the time.
std::optional<Band> BandOfWins(int wins);
const BandWins& BandInfo(Band band);

// Monday 0 ... Sunday 6.
int WeekdayOfDailyLine(std::size_t line);
// Monday easy, rising through the week to hard on Saturday and Sunday.
Band DailyBand(int weekday);

} // namespace solver
