/*
 * Finds an interface picture by name in a cache shared by the whole program and, on a miss, reads,
 * decodes and wraps its file. Callers asking for the same name share one sprite object until
 * ClearCache. A failed lookup stores only the name, to hold the log to one warning. Nothing here
 * locks, so calls must not overlap across threads.
 */
#include "framework/CorvaneSprites/SpriteHelper.h"

#include "engine/assets/PictureSource.h"
#include "engine/core/Log.h"
#include "framework/CorvaneSprites/SpriteExtension.h"
#include "framework/Loaders/LoaderHelper.h"

#include <map>
#include <set>
#include <string>

namespace Corvane::CorvaneSprites {
namespace {

// Loose shipped content keeps interface pictures under this folder; content
// bundles find them by their short name.
constexpr std::string_view kSpriteFolder = "sprites/";

struct Cache {
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> warned;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

} // namespace

std::shared_ptr<engine::Sprite> SpriteHelper::GetSprite(std::string_view file_name)
{
    if (file_name.empty())
        return nullptr;
    Cache& cache = TheCache();
    if (auto it = cache.sprites.find(file_name); it != cache.sprites.end())
        return it->second;

    std::string path = std::string(file_name) + ".png";
    auto bytes = Loaders::LoaderHelper::GetAsset(path);
    // The plain name is tried first, so it wins when both places have the file.
    if (!bytes)
        bytes = Loaders::LoaderHelper::GetAsset(std::string(kSpriteFolder) + path);
    auto image = bytes ? SpriteExtension::ToTextureWithEmpty(*bytes) : nullptr;
    if (!image) {
        if (cache.warned.emplace(file_name).second)
            engine::LogWarning("[SpriteHelper] no picture ", path, bytes ? " (does not decode)" : "");
        return nullptr;
    }
    // An image exists only if bytes does, so the dereference holds. The bytes are moved only now,
    // after decoding has read them.
    image->SetSource(engine::PictureSource::FromBytes(std::move(*bytes)));
    auto sprite = engine::Sprite::Whole(image, std::string(file_name));
    cache.sprites.emplace(std::string(file_name), sprite);
    return sprite;
}

void SpriteHelper::ClearCache()
{
    TheCache().sprites.clear();
    // A name still missing after the clear is warned about once more.
    TheCache().warned.clear();
}

} // namespace Corvane::CorvaneSprites
