/*
 * Looks up difficulty bands by win count, by band and by weekday; wins outside every range give
 * nullopt.
 */
#include "solver/DealTiers.h"

namespace solver {

std::optional<Band> BandOfWins(int wins)
{
    for (const BandWins& b : kBands) {
        if (wins >= b.minWins && wins <= b.maxWins)
            return b.band;
    }
    return std::nullopt;
}

// Relies on kBands standing in the order of the Band values.
const BandWins& BandInfo(Band band) { return kBands[static_cast<int>(band)]; }

int WeekdayOfDailyLine(std::size_t line) { return static_cast<int>((line + 6) % 7); }

Band DailyBand(int weekday)
{
    constexpr Band kWeek[7] = {Band::kEasy,   Band::kFairlyEasy, Band::kMedium, Band::kNormal,
                               Band::kTricky, Band::kHard,       Band::kHard};
    return kWeek[weekday];
}

} // namespace solver
