#pragma once
// The game's clips by name ("button", "piano_3", ...), without the "Audio/"
// folder and the ".wav" extension.
#include "SoundBuffer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sounds {

// The piano notes are a major scale upward from C5: piano_0 is C5, piano_7 C6.
inline constexpr int kPianoNotes = 14;

std::vector<std::string> SoundNames();
// nullopt for a name no recipe knows.
std::optional<SoundBuffer> MakeSound(std::string_view name);

} // namespace sounds
