#pragma once
// A mono 16-bit WAV of silence, for tests that need a sound to load and play.
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> SilentWav(int seconds)
{
    const uint32_t rate = 8000, data = rate * 2 * static_cast<uint32_t>(seconds);
    std::vector<uint8_t> out;
    auto bytes = [&](uint32_t v, int count) {
        for (int i = 0; i < count; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF"), bytes(36 + data, 4), tag("WAVE");
    tag("fmt "), bytes(16, 4), bytes(1, 2), bytes(1, 2), bytes(rate, 4), bytes(rate * 2, 4), bytes(2, 2), bytes(16, 2);
    tag("data"), bytes(data, 4);
    out.resize(out.size() + data, 0);
    return out;
}
