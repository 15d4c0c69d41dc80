#pragma once
// The one way the app fetches content by name: the open content bundles in
// the order they were opened, then the packaged resources.
//
//   co_await LoaderHelper::LoadingBundle("common.assetbundle");   // start-up
//   auto json = LoaderHelper::GetAsset("Vertical/PlayScene", AssetKind::Template);
//   auto bytes = LoaderHelper::GetAsset("dk.png", AssetKind::Sprite);  // sprites/dk.png
//   std::string text = LoaderHelper::LoadText("Localization.json");
//   engine::ClipId click = LoaderHelper::GetAudioClip("Audio/button");
//
// A name matches an asset of exactly that name, else the first asset whose
// path ends in "/" + the name, ignoring case ("dk.png" finds
// "sprites/ui/DK.png", never "sprites/xdk.png"). A template name without an
// extension gets ".json". Missing content is never an error: the result is
// empty and the caller leaves its feature off.
//
// Sounds are asked for without an extension: "NAME.wav" is tried first,
// then "NAME.ogg". A loaded clip is kept per name (and per audio device, so a
// new device loads afresh); a missing one is looked for again next time,
// since content may arrive later.
#include "engine/audio/AudioDevice.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Loaders {

enum class AssetKind { Template, Sprite, Sound, Text };

class LoaderHelper {
public:
    static constexpr const char* kTemplateExtension = ".json";

    // Opens "GooglePlay/" + name from the packaged-files folder unless a bundle
    // of that name is open already; a bundle that is not shipped is skipped.
    static engine::Routine LoadingBundle(std::string name);
    // The names of the open bundles, in opening order.
    static std::vector<std::string> OpenBundles();

    // The bytes of the asset; nullopt when no bundle and no packaged resource has it.
    static std::optional<std::vector<uint8_t>> GetAsset(std::string_view name, AssetKind kind);
    // The same for a name with its extension ("Audio/button.wav").
    static std::optional<std::vector<uint8_t>> GetAsset(std::string_view path);
    // The text of a text asset; empty when there is none.
    static std::string LoadText(std::string_view name);
    // The clip named `name` on the installed audio device; kNoClip when there
    // is no device or no such sound.
    static engine::ClipId GetAudioClip(std::string_view name);
    // Forgets the loaded clips (after the content changed).
    static void ClearCache();
};

} // namespace Corvane::Loaders
