#pragma once
// The values prefs_writer stores in generation g, shared with the crash test
// that checks them. Every flush writes one whole generation.
#include <string>

namespace prefs_generations {

constexpr int kKeyCount = 120;
constexpr const char* kGenerationKey = "generation";
// Present in even generations only, so deletes are part of every transaction.
constexpr const char* kToggleKey = "toggle";

inline std::string Key(int k) { return "key_" + std::to_string(k); }

inline std::string Value(long long g, int k)
{
    // Every tenth value spans many pages, so a flush is many page writes.
    size_t length = k % 10 == 0 ? 40000 + static_cast<size_t>(k) : 20 + static_cast<size_t>(k);
    char fill = static_cast<char>('a' + (g * 7 + k) % 26);
    return "g=" + std::to_string(g) + ";k=" + std::to_string(k) + ";" + std::string(length, fill) + ";end";
}

} // namespace prefs_generations
