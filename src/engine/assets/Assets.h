#pragma once
// Cached content by name, read through the installed AssetProvider:
//
//   auto sprite = Assets::Get().GetSprite("dk");            // sprites/dk.png
//   auto ace = Assets::Get().GetSprite("faces/classic:1");   // atlas sprites/faces/classic.json
//   auto text = Assets::Get().GetText("Localization.json");
//
// A missing or broken asset gives null once per name in the log, never a crash.
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
public:
    static Assets& Get();

    std::optional<std::string> GetText(std::string_view path);
    std::optional<std::vector<uint8_t>> GetBytes(std::string_view path);
    std::shared_ptr<Texture> GetTexture(std::string_view path);
    std::shared_ptr<Sprite> GetSprite(std::string_view name);
    // Registers a sprite made in code (a composed card face, a photo).
    void PutSprite(const std::string& name, std::shared_ptr<Sprite> sprite);
    // Forgets everything cached (after the content changed).
    void Clear();
    // Forgets what only the cache holds and can be read again; sprites made
    // in code stay. Returns how many entries went.
    int ReleaseUnused();

private:
    std::shared_ptr<Sprite> LoadAtlasSprite(std::string_view atlas, std::string_view entry);
    void WarnOnce(const std::string& what);

    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    std::set<std::string, std::less<>> warned_;
    std::set<std::string, std::less<>> made_; // sprites put in, which cannot be loaded again
};

} // namespace engine
