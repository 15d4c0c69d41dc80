#include "game/helpers/NumberTexts.h"

#include <algorithm>

std::string NumberTexts::Dollars(int64_t amount)
{
    // Through an unsigned magnitude, so the most negative amount has one too.
    uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    return (amount < 0 ? "-$" : "$") + std::to_string(magnitude);
}

std::string NumberTexts::WinRate(int64_t won, int64_t played, const Corvane::CultureInfo& culture)
{
    if (played <= 0)
        played = won = 0;
    else
        won = std::clamp<int64_t>(won, 0, played);
    // Hundredths of a percent, rounded half up, in whole numbers: no binary fraction can tip 37.5 to 37.49.
    int64_t hundredths = played == 0 ? 0 : (won * 20000 + played) / (2 * played);
    std::string decimals = std::to_string(hundredths % 100);
    if (decimals.size() < 2)
        decimals.insert(0, "0");
    return std::to_string(hundredths / 100) + std::string(culture.DecimalSeparator()) + decimals + "%";
}
