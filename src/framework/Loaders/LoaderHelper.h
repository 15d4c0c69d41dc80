#pragma once
// The one way the framework fetches content by name. For now it reads the
// shipped content through engine::Assets; content bundles plug in here later.
//
//   auto bytes = LoaderHelper::GetAsset("Audio/button.wav");   // nullopt when missing
//   engine::ClipId click = LoaderHelper::GetAudioClip("Audio/button");
//
// Sounds are asked for without an extension: "NAME.wav" is tried first,
// then "NAME.ogg". A loaded clip is kept per name (and per audio device, so a
// new device loads afresh); a missing one is looked for again next time,
// since content may arrive later.
#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Loaders {

class LoaderHelper {
public:
    // The bytes of the content file at `path` (with its extension), or nullopt.
    static std::optional<std::vector<uint8_t>> GetAsset(std::string_view path);
    // The clip named `name` on the installed audio device; kNoClip when there
    // is no device or no such sound.
    static engine::ClipId GetAudioClip(std::string_view name);
    // Forgets the loaded clips (after the content changed).
    static void ClearCache();
};

} // namespace Corvane::Loaders
