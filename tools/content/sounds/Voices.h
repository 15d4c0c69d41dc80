#pragma once
// The building blocks of the game's sounds. Each returns a sound that starts
// at once and dies away by itself; recipes mix and shape them.
#include "SoundBuffer.h"

#include <cstdint>

namespace sounds {

struct BurstShape {
    float centreHz = 3000;
    float q = 1;
    float decaySeconds = 0.01f;
    float seconds = 0.05f;
};

// Band-passed noise struck at once: paper, card edges, clicks.
SoundBuffer NoiseBurst(const BurstShape& shape, uint64_t seed);
// A sine that drops from startHz to endHz within a few milliseconds and dies
// away: knocks on wood, the body of a card landing.
SoundBuffer Knock(float startHz, float endHz, float decaySeconds, float seconds);
// A struck string: slightly stretched partials, upper ones dying sooner,
// two strings a hair apart, and the thump of a felt hammer.
SoundBuffer PianoNote(float hz, float seconds, uint64_t seed);
// A small bell: a few sine partials with long, soft tails.
SoundBuffer Chime(float hz, float seconds);
// A bright horn-like tone whose upper harmonics swell in, with a light vibrato.
SoundBuffer Horn(float hz, float seconds);
// A soft, warm tone that fades in: two voices a few cents apart.
SoundBuffer Pad(float hz, float seconds);

// Equal temperament, A4 (69) = 440 Hz.
float NoteHz(int midi);

} // namespace sounds
