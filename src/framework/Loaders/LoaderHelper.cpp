#include "framework/Loaders/LoaderHelper.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"

#include <map>
#include <set>

namespace Corvane::Loaders {
namespace {

constexpr const char* kSoundExtensions[] = {".wav", ".ogg"};

struct ClipCache {
    const engine::AudioDevice* device = nullptr;
    std::map<std::string, engine::ClipId, std::less<>> clips;
    std::set<std::string, std::less<>> warned;
};

ClipCache& Cache()
{
    static ClipCache cache;
    return cache;
}

} // namespace

std::optional<std::vector<uint8_t>> LoaderHelper::GetAsset(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    return engine::Assets::Get().GetBytes(path);
}

engine::ClipId LoaderHelper::GetAudioClip(std::string_view name)
{
    engine::AudioDevice* audio = engine::Current().audio;
    if (!audio || name.empty())
        return engine::kNoClip;
    ClipCache& cache = Cache();
    if (cache.device != audio) {
        cache.clips.clear();
        cache.device = audio;
    }
    if (auto it = cache.clips.find(name); it != cache.clips.end())
        return it->second;

    for (const char* extension : kSoundExtensions) {
        auto bytes = GetAsset(std::string(name) + extension);
        if (!bytes)
            continue;
        engine::ClipId clip = audio->LoadClip(*bytes);
        if (clip != engine::kNoClip) {
            cache.clips.emplace(std::string(name), clip);
            return clip;
        }
    }
    if (cache.warned.insert(std::string(name)).second)
        engine::LogWarning("[Audio] no playable sound ", name, " (.wav or .ogg)");
    return engine::kNoClip;
}

void LoaderHelper::ClearCache()
{
    Cache().clips.clear();
    Cache().warned.clear();
}

} // namespace Corvane::Loaders
