#pragma once
// The figures the screens show beside the localized labels: Vegas money with
// its sign and win rates in the player's culture.
//
//   NumberTexts::Dollars(-52);                                  // "-$52"
//   NumberTexts::WinRate(3, 8, CultureInfo("de-DE"));           // "37,50%"
#include "framework/Localization/CultureInfo.h"

#include <cstdint>
#include <string>

class NumberTexts {
public:
    // "$" and the amount, or "-$" and its absolute value when negative.
    static std::string Dollars(int64_t amount);
    // won / played by the pattern "0.00%": two decimals, the culture's decimal
    // separator, rounded half away from zero; 0 when nothing was played (so
    // "0,00%" in German, as its other rates read); a rate outside 0..1 (a
    // damaged record) is held to it.
    static std::string WinRate(int64_t won, int64_t played, const Corvane::CultureInfo& culture);
};
