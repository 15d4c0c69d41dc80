/*
 * Builds each named clip by layering voices and passing the mix through Finish for its fades and
 * peak level. MakeSound picks the recipe by name and SoundNames lists the same names separately,
 * so a new clip has to be added to both. Gains inside a recipe set only the balance between
 * layers, since Finish rescales the sum. Each noise layer has its own fixed seed, which keeps
 * layers from repeating one another and the output the same on every run.
 */
#include "SoundRecipes.h"

#include "Biquad.h"
#include "Noise.h"
#include "Voices.h"

#include <array>
#include <charconv>
#include <cmath>

namespace sounds {
namespace {

// Peaks per kind: interface taps sit below the music-like clips.
constexpr float kTapPeak = 0.5f;
constexpr float kCardPeak = 0.6f;
constexpr float kNotePeak = 0.7f;
constexpr float kFanfarePeak = 0.89f;

// Takes the hiss off noise-made sounds, so paper sounds like paper.
SoundBuffer Soften(SoundBuffer sound, float hz)
{
    // The filter carries its state from sample to sample, so each sound gets a fresh one and is
    // run from front to back.
    Biquad low = Biquad::LowPass(hz);
    for (size_t i = 0; i < sound.Size(); ++i)
        sound[i] = low.Process(sound[i]);
    return sound;
}

SoundBuffer Finish(SoundBuffer sound, float peak, double fadeOut)
{
    sound.FadeIn(0.001);
    sound.FadeOut(fadeOut);
    // Scaling comes after the fades because they can lower the loudest sample, and the clip should
    // still reach its peak.
    sound.Normalize(peak);
    return sound;
}

SoundBuffer Button()
{
    SoundBuffer sound = Knock(1500, 1000, 0.012f, 0.07f);
    sound.Mix(NoiseBurst({3200, 2.0f, 0.003f, 0.02f}, 11), 0, 0.3f);
    return Finish(sound, kTapPeak, 0.012);
}

// A card leaving the table: the edge ticks, then the card flexes.
SoundBuffer CardOn()
{
    SoundBuffer sound = NoiseBurst({5200, 1.0f, 0.005f, 0.05f}, 21);
    sound.Mix(NoiseBurst({2600, 1.4f, 0.012f, 0.07f}, 22), 0.007, 0.5f);
    sound.Mix(Knock(900, 700, 0.006f, 0.03f), 0, 0.2f);
    return Finish(Soften(sound, 9000), kCardPeak, 0.015);
}

// A card landing: a soft low body, a short rustle and a faint snap.
SoundBuffer CardOff()
{
    SoundBuffer sound = Knock(170, 85, 0.04f, 0.2f);
    sound.Mix(NoiseBurst({900, 0.6f, 0.02f, 0.12f}, 31), 0, 0.5f);
    sound.Mix(NoiseBurst({3800, 1.2f, 0.004f, 0.03f}, 32), 0.002, 0.35f);
    return Finish(sound, kCardPeak, 0.03);
}

// A riffle: a run of card ticks over a soft air rush, swelling and fading.
SoundBuffer Deal()
{
    constexpr int kTicks = 16;
    Noise jitter(41);
    SoundBuffer sound(0.52);
    double at = 0.01;
    for (int k = 0; k < kTicks; ++k) {
        // The half step keeps the first and last tick audible: the gain runs from about 0.59 at
        // either end to nearly 1 in the middle.
        float swell = 0.4f + 0.6f * std::sqrt(std::sin(static_cast<float>(M_PI) * (k + 0.5f) / kTicks));
        // The braces fix the order of the two random draws, left to right. As arguments of a
        // function call they could be drawn in either order, and the clip would differ between
        // compilers.
        BurstShape tick{jitter.Range(2600, 5200), 1.3f, jitter.Range(0.005f, 0.011f), 0.05f};
        sound.Mix(NoiseBurst(tick, 100 + k), at, swell);
        // Gaps run from 21 to 31 ms while a tick lasts 50 ms, so neighbouring ticks overlap.
        at += 0.026 + jitter.Range(-0.005f, 0.005f);
    }
    SoundBuffer rush(0.5);
    Noise air(42);
    Biquad band = Biquad::BandPass(1500, 0.7f);
    for (size_t i = 0; i < rush.Size(); ++i)
        rush[i] = band.Process(air.Next()) * std::sin(static_cast<float>(M_PI) * i / rush.Size());
    sound.Mix(rush, 0.0, 0.15f);
    return Finish(Soften(sound, 8000), kCardPeak, 0.04);
}

SoundBuffer Hint()
{
    SoundBuffer sound = Chime(NoteHz(88), 1.1f);
    // The second chime is seven semitones higher and ends at 1.11 s, so Mix lengthens the 1.1 s
    // buffer a little.
    sound.Mix(Chime(NoteHz(95), 1.0f), 0.11, 0.8f);
    return Finish(sound, kTapPeak, 0.15);
}

// C major rising in horns, the top note held with a little bell sparkle.
SoundBuffer Win()
{
    constexpr double kLength = 1.5;
    constexpr std::array<int, 4> kArpeggio{72, 76, 79, 84};
    SoundBuffer sound(kLength);
    for (size_t i = 0; i < kArpeggio.size(); ++i) {
        double at = 0.12 * i;
        // Each horn is shortened by its own start time, so the notes pile up into a chord and all
        // end together, under the fade-out.
        sound.Mix(Horn(NoteHz(kArpeggio[i]), static_cast<float>(kLength - at)), at,
                  i + 1 == kArpeggio.size() ? 1.0f : 0.75f);
    }
    sound.Mix(Horn(NoteHz(60), static_cast<float>(kLength - 0.36)), 0.36, 0.45f);
    sound.Mix(Chime(NoteHz(96), 1.0f), 0.38, 0.35f);
    sound.Mix(Chime(NoteHz(103), 0.9f), 0.5, 0.25f);
    return Finish(sound, kFanfarePeak, 0.35);
}

// A warm major-ninth chord, rolled upwards, with a soft piano at its root.
SoundBuffer LevelResult()
{
    constexpr std::array<int, 5> kChord{60, 64, 67, 71, 74};
    SoundBuffer sound(1.8);
    // Later notes start 40 ms apart and are shorter by the same amount, so the chord is rolled at
    // its start but ends as one.
    for (size_t i = 0; i < kChord.size(); ++i)
        sound.Mix(Pad(NoteHz(kChord[i]), static_cast<float>(1.8 - 0.04 * i)), 0.04 * i, 1.0f);
    sound.Mix(PianoNote(NoteHz(72), 1.6f, 51), 0, 0.5f);
    return Finish(sound, kNotePeak, 0.4);
}

SoundBuffer Piano(int step)
{
    static constexpr std::array<int, 7> kMajorSteps{0, 2, 4, 5, 7, 9, 11};
    // Seven steps make an octave: step 9 is one octave plus entry 2, so 72 + 12 + 4 = 88. A
    // negative step would index outside the table; PianoStep lets none through.
    int midi = 72 + 12 * (step / 7) + kMajorSteps[static_cast<size_t>(step % 7)];
    return Finish(PianoNote(NoteHz(midi), 0.9f, 60 + static_cast<uint64_t>(step)), kNotePeak, 0.08);
}

std::optional<int> PianoStep(std::string_view name)
{
    constexpr std::string_view kPrefix = "piano_";
    if (!name.starts_with(kPrefix))
        return std::nullopt;
    std::string_view digits = name.substr(kPrefix.size());
    int step = -1;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), step);
    // The number must fill the rest of the name and be in range: "piano_" fails to parse,
    // "piano_3x" stops early, "piano_-1" is negative and "piano_14" is too high. A leading zero
    // passes, so "piano_03" is step 3.
    if (error != std::errc() || end != digits.data() + digits.size() || step < 0 || step >= kPianoNotes)
        return std::nullopt;
    return step;
}

} // namespace

std::vector<std::string> SoundNames()
{
    std::vector<std::string> names{"button", "cardon", "cardoff", "deal", "hint", "WIN", "level_result"};
    for (int i = 0; i < kPianoNotes; ++i)
        names.push_back("piano_" + std::to_string(i));
    return names;
}

std::optional<SoundBuffer> MakeSound(std::string_view name)
{
    if (name == "button")
        return Button();
    if (name == "cardon")
        return CardOn();
    if (name == "cardoff")
        return CardOff();
    if (name == "deal")
        return Deal();
    if (name == "hint")
        return Hint();
    if (name == "WIN")
        return Win();
    if (name == "level_result")
        return LevelResult();
    if (auto step = PianoStep(name))
        return Piano(*step);
    return std::nullopt;
}

} // namespace sounds
