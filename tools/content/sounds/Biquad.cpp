/*
 * Turns a frequency and a Q into second-order filter coefficients, left undivided here because the
 * constructor divides the other five by a0.
 */
#include "Biquad.h"

#include "SoundBuffer.h"

#include <cmath>

namespace sounds {
namespace {

struct Terms {
    float cosw, alpha;
};

Terms Prepare(float hz, float q)
{
    // The angle is in radians per sample, so hz belongs below half of kSampleRate.
    float w = 2.0f * static_cast<float>(M_PI) * hz / kSampleRate;
    return {std::cos(w), std::sin(w) / (2.0f * q)};
}

} // namespace

Biquad Biquad::LowPass(float hz, float q)
{
    auto [c, a] = Prepare(hz, q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::HighPass(float hz, float q)
{
    auto [c, a] = Prepare(hz, q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::BandPass(float hz, float q)
{
    auto [c, a] = Prepare(hz, q);
    return Biquad(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

} // namespace sounds
