#pragma once
// Ranges that stored figures are held to when a record is read. They lie far
// above anything play reaches, and far enough below the type's end that adding
// a game, a step or a score never overflows.
//
//   bool changed = StoredFigures::Hold(record.WinCount, 0, StoredFigures::kMaxCount);
#include <algorithm>
#include <cmath>

namespace StoredFigures {

inline constexpr int kMaxCount = 1'000'000'000;
inline constexpr int kMaxScore = 99'999'999;
inline constexpr double kMaxSeconds = 1e10;
// A game's own clock is turned into an int second count.
inline constexpr float kMaxGameSeconds = 1e9f;

// Whether the value had to be moved into [low, high].
template <typename T> bool Hold(T& value, T low, T high)
{
    T held = std::clamp(value, low, high);
    if (held == value)
        return false;
    value = held;
    return true;
}

// A time in seconds: NaN, an infinity or a negative time reads as 0.
template <typename T> bool HoldTime(T& seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        seconds = 0;
        return true;
    }
    return Hold<T>(seconds, 0, static_cast<T>(kMaxSeconds));
}

} // namespace StoredFigures
