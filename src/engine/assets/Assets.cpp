/*
 * Turns names into texts, textures and sprites, reading bytes through the provider installed in
 * Current(). Textures and sprites are cached under the exact name asked for, while bytes and texts
 * are read anew on each call. A failed load is not cached: the next call tries again, but the same
 * message is logged once until Clear. After the content or the provider changes, Clear has to be
 * called, since a cached entry is returned without asking the provider.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/AssetProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/media/ImageData.h"

#include <nlohmann/json.hpp>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

Assets& Assets::Get()
{
    static Assets assets;
    return assets;
}

void Assets::WarnOnce(const std::string& what)
{
    if (warned_.insert(what).second)
        LogWarning("[Assets] ", what);
}

std::optional<std::vector<uint8_t>> Assets::GetBytes(std::string_view path)
{
    AssetProvider* provider = Current().assets;
    if (!provider)
        return std::nullopt;
    return provider->Load(path);
}

std::optional<std::string> Assets::GetText(std::string_view path)
{
    auto bytes = GetBytes(path);
    if (!bytes)
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // Drops a UTF-8 byte order mark, so the text starts with its first real character.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return text;
}

std::shared_ptr<Texture> Assets::GetTexture(std::string_view path)
{
    // The key is the text as given, so two spellings that lead the provider to one file are cached
    // as two textures.
    if (auto it = textures_.find(path); it != textures_.end())
        return it->second;
    auto bytes = GetBytes(path);
    if (!bytes) {
        WarnOnce("missing picture " + std::string(path));
        return nullptr;
    }
    auto image = ImageData::Decode(*bytes);
    if (!image) {
        WarnOnce("picture does not decode: " + std::string(path));
        return nullptr;
    }
    auto texture =
        std::make_shared<Texture>(image->Width(), image->Height(), std::move(image->Pixels()), std::string(path));
    // The content's file decodes to the same pixels whenever they are needed again.
    texture->SetSource(
        [provider = Current().assets, file = std::string(path)]() -> std::optional<std::vector<uint8_t>> {
            // A texture can outlive the provider it was read from, so the captured pointer is used
            // only while that provider is still the installed one. Otherwise the pixels count as
            // unavailable.
            if (provider != Current().assets || !provider)
                return std::nullopt;
            auto again = provider->Load(file);
            auto decoded = again ? ImageData::Decode(*again) : std::nullopt;
            if (!decoded)
                return std::nullopt;
            return std::move(decoded->Pixels());
        });
    textures_.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<Sprite> Assets::GetSprite(std::string_view name)
{
    if (name.empty())
        return nullptr;
    // Comes before any loading, so a sprite registered with PutSprite is returned in place of a
    // file of the same name.
    if (auto it = sprites_.find(name); it != sprites_.end())
        return it->second;
    std::shared_ptr<Sprite> sprite;
    // The first colon splits the name: "faces/classic:1" is entry "1" of atlas "faces/classic".
    // Further colons stay in the entry.
    if (size_t colon = name.find(':'); colon != std::string_view::npos) {
        sprite = LoadAtlasSprite(name.substr(0, colon), name.substr(colon + 1));
    } else {
        std::string base = "sprites/" + std::string(name);
        auto texture = GetTexture(base + ".png");
        if (!texture && Current().assets && Current().assets->Exists(base + ".jpg"))
            texture = GetTexture(base + ".jpg");
        if (texture)
            sprite = Sprite::Whole(texture, std::string(name));
    }
    if (sprite)
        sprites_.emplace(std::string(name), sprite);
    return sprite;
}

std::shared_ptr<Sprite> Assets::LoadAtlasSprite(std::string_view atlas, std::string_view entry)
{
    std::string atlasPath = "sprites/" + std::string(atlas) + ".json";
    auto text = GetText(atlasPath);
    if (!text) {
        WarnOnce("missing atlas " + atlasPath);
        return nullptr;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("texture") || !json.contains("sprites")) {
        WarnOnce("atlas does not parse: " + atlasPath);
        return nullptr;
    }
    std::string folder = "sprites/";
    // The atlas names its picture relative to its own folder: for "faces/classic" the texture is
    // looked up under "sprites/faces/".
    if (size_t slash = atlas.rfind('/'); slash != std::string_view::npos)
        folder += std::string(atlas.substr(0, slash + 1));
    auto texture = GetTexture(folder + json["texture"].get<std::string>());
    auto& sprites = json["sprites"];
    auto it = sprites.find(std::string(entry));
    if (!texture || it == sprites.end() || !it->is_object()) {
        WarnOnce("atlas " + atlasPath + " has no sprite " + std::string(entry));
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->name = std::string(atlas) + ":" + std::string(entry);
    // A missing "rect", a list that is too short or a value that is not a number throws here. The
    // half-filled sprite is then dropped, while absent "pivot" and "border" keep the defaults of
    // Sprite.
    try {
        auto rect = it->at("rect");
        sprite->rect = {rect.at(0).get<float>(), rect.at(1).get<float>(), rect.at(2).get<float>(),
                        rect.at(3).get<float>()};
        if (it->contains("pivot"))
            sprite->pivot = {(*it)["pivot"].at(0).get<float>(), (*it)["pivot"].at(1).get<float>()};
        if (it->contains("border"))
            for (int i = 0; i < 4; ++i)
                sprite->border[i] = (*it)["border"].at(i).get<float>();
    } catch (const nlohmann::json::exception&) {
        WarnOnce("atlas " + atlasPath + " has a bad entry " + std::string(entry));
        return nullptr;
    }
    return sprite;
}

void Assets::PutSprite(const std::string& name, std::shared_ptr<Sprite> sprite)
{
    // Marks the name so that ReleaseUnused keeps it. Putting the same name again replaces the
    // cached sprite, and holders of the earlier one keep theirs.
    made_.insert(name);
    sprites_[name] = std::move(sprite);
}

void Assets::Clear()
{
    textures_.clear();
    sprites_.clear();
    warned_.clear();
    // Sprites made in code go too, so they have to be put in again after Clear.
    made_.clear();
}

// A use count of 1 means the map is the only holder. Two atlas sprites held by nobody else and the
// texture they share count as 3; if one of them is still in use, only the other goes and the
// texture stays.
int Assets::ReleaseUnused()
{
    int released = 0;
    // Sprites first: a released sprite may be the last holder of its texture.
    released += static_cast<int>(std::erase_if(
        sprites_, [this](const auto& entry) { return entry.second.use_count() == 1 && !made_.contains(entry.first); }));
    released +=
        static_cast<int>(std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; }));
#if defined(__GLIBC__)
    // Freed pictures leave whole free pages inside the heap, which count as resident until given back.
    malloc_trim(0);
#endif
    return released;
}

} // namespace engine
