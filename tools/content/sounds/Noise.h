#pragma once
// White noise from a fixed seed (xorshift64*), so every build writes the same bytes.
#include <cstdint>

namespace sounds {

class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    // Uniform in [-1, 1).
    float Next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
        return static_cast<float>(static_cast<double>(r >> 11) / 4503599627370496.0 - 1.0);
    }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() + 1.0f) * 0.5f; }

private:
    uint64_t state_;
};

} // namespace sounds
