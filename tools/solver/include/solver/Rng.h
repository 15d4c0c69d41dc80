#pragma once
// Portable random numbers (xoshiro256** seeded through splitmix64), so a seed
// gives the same sequence with every compiler and standard library.
#include <cstdint>

namespace solver {

inline std::uint64_t SplitMix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

class Rng {
public:
    explicit Rng(std::uint64_t seed)
    {
        for (auto& word : s_)
            word = SplitMix64(seed);
    }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }

    // Uniform in [0, bound), without modulo bias.
    std::uint32_t Below(std::uint32_t bound)
    {
        const std::uint64_t limit = (~0ULL - bound + 1) % bound; // 2^64 mod bound
        while (true) {
            std::uint64_t x = Next();
            if (x >= limit)
                return static_cast<std::uint32_t>(x % bound);
        }
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

} // namespace solver
