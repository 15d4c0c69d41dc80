/*
 * Fills buffers with sums of decaying sines or with filtered noise, one function for each voice.
 * Voices with steady partials add them through AddPartial, while Knock and Horn advance their own
 * phase because their pitch moves. ShapeAttack then ramps the start up from zero, so no voice
 * begins with a click. Levels are not limited here: summed partials may pass 1, and the caller has
 * to scale them.
 */
#include "Voices.h"

#include "Biquad.h"
#include "Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sounds {
namespace {

constexpr float kTwoPi = 2.0f * static_cast<float>(M_PI);
// Sines above half the sample rate, 22050 Hz, would fold back as false lower tones, so partials
// stop well short of it.
constexpr float kNyquistGuard = 18000.0f;

float Seconds(size_t frame) { return static_cast<float>(frame) / kSampleRate; }

// A partial: a sine of its own frequency and amplitude, dying with two
// rates, as struck strings do: a quick first fall, then a long tail.
struct Partial {
    float hz;
    float amplitude;
    float fastDecay;
    float slowDecay;
    float slowShare;
};

void AddPartial(SoundBuffer& out, const Partial& p)
{
    if (p.hz >= kNyquistGuard)
        return;
    double phase = 0;
    double step = static_cast<double>(p.hz) / kSampleRate;
    for (size_t i = 0; i < out.Size(); ++i) {
        float t = Seconds(i);
        // The two shares add up to 1, so the envelope starts at 1 whatever slowShare is; a share
        // of 0 leaves a single decay.
        float envelope = (1 - p.slowShare) * std::exp(-t / p.fastDecay) + p.slowShare * std::exp(-t / p.slowDecay);
        out[i] += p.amplitude * envelope * std::sin(kTwoPi * static_cast<float>(phase));
        phase += step;
        // Phase is counted in turns and wrapped to 0..1, which keeps the conversion to float
        // precise in long sounds.
        phase -= std::floor(phase);
    }
}

void ShapeAttack(SoundBuffer& out, float seconds)
{
    size_t n = std::min(SoundBuffer::Frames(seconds), out.Size());
    for (size_t i = 0; i < n; ++i)
        out[i] *= 0.5f - 0.5f * std::cos(static_cast<float>(M_PI) * i / n);
}

} // namespace

// Twelve steps double the pitch: 81 gives 880 Hz, and 72 gives about 523.25 Hz, the note at which
// PianoNote's ring factor is 1.
float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

SoundBuffer NoiseBurst(const BurstShape& shape, uint64_t seed)
{
    SoundBuffer out(shape.seconds);
    Noise noise(seed);
    Biquad band = Biquad::BandPass(shape.centreHz, shape.q);
    // The decay acts on the filter's output, so the filter's own ringing dies away with it.
    for (size_t i = 0; i < out.Size(); ++i)
        out[i] = band.Process(noise.Next()) * std::exp(-Seconds(i) / shape.decaySeconds);
    ShapeAttack(out, 0.0004f);
    return out;
}

SoundBuffer Knock(float startHz, float endHz, float decaySeconds, float seconds)
{
    SoundBuffer out(seconds);
    double phase = 0;
    for (size_t i = 0; i < out.Size(); ++i) {
        float t = Seconds(i);
        // The drop has a time constant of 6 ms: from 1500 to 1000 Hz, the pitch is near 1184 Hz
        // after that time.
        float hz = endHz + (startHz - endHz) * std::exp(-t / 0.006f);
        out[i] = std::sin(kTwoPi * static_cast<float>(phase)) * std::exp(-t / decaySeconds);
        // Adding up the current frequency keeps the wave continuous while the pitch slides.
        phase += static_cast<double>(hz) / kSampleRate;
        phase -= std::floor(phase);
    }
    ShapeAttack(out, 0.0008f);
    return out;
}

SoundBuffer PianoNote(float hz, float seconds, uint64_t seed)
{
    SoundBuffer out(seconds);
    // Low notes ring longer than high ones.
    float ring = std::sqrt(523.25f / hz);
    constexpr float kStiffness = 0.0004f;
    // Partials with a node near the strike point come out weak: for n = 7 the sine below is only
    // about 0.13.
    constexpr float kStrikePoint = 1.0f / 7.3f;
    for (int n = 1; n <= 14; ++n) {
        // Stretch grows with n: the 14th partial lies about 3.8 % above a true multiple.
        float stretch = std::sqrt(1 + kStiffness * n * n);
        float amplitude = std::fabs(std::sin(static_cast<float>(M_PI) * n * kStrikePoint)) / std::pow(float(n), 1.15f);
        float fast = 0.22f * ring / (1 + 0.45f * (n - 1));
        Partial partial{hz * n * stretch, amplitude, fast, fast * 5.0f, 0.35f};
        AddPartial(out, partial);
        // The second string of the pair, a little sharp, so the note beats gently.
        partial.hz *= 1.0009f;
        partial.amplitude *= 0.6f;
        AddPartial(out, partial);
    }
    ShapeAttack(out, 0.0025f);
    BurstShape hammer{std::min(hz * 2.0f, 2400.0f), 0.8f, 0.006f, 0.04f};
    // The hammer goes in after the 2.5 ms ramp, which would otherwise dull its knock; NoiseBurst
    // has already given it a shorter ramp.
    out.Mix(NoiseBurst(hammer, seed), 0, 0.25f);
    return out;
}

SoundBuffer Chime(float hz, float seconds)
{
    SoundBuffer out(seconds);
    struct Mode {
        float ratio, amplitude, decay;
    };
    static constexpr std::array<Mode, 5> kModes{{
        {1.0f, 1.0f, 0.55f},
        {2.0f, 0.42f, 0.40f},
        {3.01f, 0.22f, 0.26f},
        {4.17f, 0.14f, 0.17f},
        {5.43f, 0.08f, 0.11f},
    }};
    for (const Mode& mode : kModes)
        AddPartial(out, {hz * mode.ratio, mode.amplitude, mode.decay * 0.3f, mode.decay, 0.7f});
    ShapeAttack(out, 0.003f);
    return out;
}

SoundBuffer Horn(float hz, float seconds)
{
    SoundBuffer out(seconds);
    for (int n = 1; n <= 9; ++n) {
        // Harmonics only rise with n, so once one is too high the rest are as well.
        if (hz * n >= kNyquistGuard)
            break;
        double phase = 0;
        // Higher harmonics take longer to arrive, from 12 ms for the first to 108 ms for the
        // ninth, so the tone brightens as it starts.
        float swell = 0.012f * n;
        for (size_t i = 0; i < out.Size(); ++i) {
            float t = Seconds(i);
            // The vibrato waits 0.12 s and reaches its full 0.3 % at 0.32 s, leaving the attack
            // steady.
            float vibrato = 1 + 0.003f * std::sin(kTwoPi * 5.5f * t) * std::clamp((t - 0.12f) / 0.2f, 0.0f, 1.0f);
            float level = (1 - std::exp(-t / swell)) / std::pow(float(n), 1.4f) * std::exp(-t / 0.9f);
            out[i] += level * std::sin(kTwoPi * static_cast<float>(phase));
            phase += static_cast<double>(hz) * n * vibrato / kSampleRate;
            phase -= std::floor(phase);
        }
    }
    ShapeAttack(out, 0.006f);
    return out;
}

SoundBuffer Pad(float hz, float seconds)
{
    SoundBuffer out(seconds);
    for (int n = 1; n <= 6; ++n) {
        // The pair sits 0.23 % below and above the note, so the sum drifts slowly while its centre
        // stays in tune.
        for (float detune : {0.9977f, 1.0023f})
            AddPartial(out, {hz * n * detune, 0.5f / (n * n), 1.6f, 1.6f, 0});
    }
    ShapeAttack(out, 0.09f);
    return out;
}

} // namespace sounds
