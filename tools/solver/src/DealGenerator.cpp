/*
 * Turns a seed and a candidate number into a shuffled deal; DeriveSeed mixes seed, number and
 * stream in turn, so equal inputs repeat the result.
 */
#include "solver/DealGenerator.h"

#include "solver/Rng.h"

namespace solver {

std::uint64_t DeriveSeed(std::uint64_t seed, std::uint64_t number, std::uint64_t stream)
{
    std::uint64_t state = seed;
    std::uint64_t a = SplitMix64(state);
    state = a ^ (number * 0xd1b54a32d192ed03ULL);
    std::uint64_t b = SplitMix64(state);
    state = b ^ (stream * 0x8cb92ba72f3d8dd7ULL);
    return SplitMix64(state);
}

Deal GenerateDeal(std::uint64_t seed, std::uint64_t number)
{
    Rng rng(DeriveSeed(seed, number, 0));
    Deal deal;
    for (int i = 0; i < 52; ++i)
        deal[i] = static_cast<std::uint8_t>(i);
    for (int i = 51; i > 0; --i) {
        // j may equal i, leaving the card in place; without that some orders could never come up.
        int j = static_cast<int>(rng.Below(static_cast<std::uint32_t>(i + 1)));
        std::uint8_t t = deal[i];
        deal[i] = deal[j];
        deal[j] = t;
    }
    return deal;
}

} // namespace solver
