/*
 * Opens shipped bundles and fetches bytes, texts and sound clips by name through the engine's
 * assets. LoadingBundle only adds a bundle to the provider; later GetAsset, LoadText and
 * GetAudioClip calls ask engine::Assets, so start-up opens the bundles first. Sounds go one step
 * further: the bytes are handed to the audio device, and the resulting clip id is kept in a cache
 * shared by the whole process.
 */
#include "framework/Loaders/LoaderHelper.h"

#include "engine/assets/AssetNames.h"
#include "engine/assets/Assets.h"
#include "engine/assets/BundleAssetProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "framework/Files/FileHelper.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/Helpers/StreamAssetHelper.h"

#include <map>
#include <set>

namespace Corvane::Loaders {
namespace {

constexpr const char* kSoundExtensions[] = {".wav", ".ogg"};

// Clip ids belong to the device that loaded them, hence the device kept beside them; the warned
// names are separate and survive a change of device.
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

// Null when the installed provider is of another type or there is none, so callers check before
// use.
engine::BundleAssetProvider* Bundles() { return dynamic_cast<engine::BundleAssetProvider*>(engine::Current().assets); }

} // namespace

engine::Routine LoaderHelper::LoadingBundle(std::string name)
{
    engine::BundleAssetProvider* bundles = Bundles();
    if (!bundles || name.empty())
        co_return;
    for (const std::string& open : bundles->BundleNames())
        if (Files::FileHelper::IsSameFile(open, name))
            co_return;
    std::string path = Helpers::PlatformHelper::GetPlatformString() + "/" + name;
    if (!Helpers::StreamAssetHelper::IsAtLocal(path) || !engine::IsSafeRelativePath(path)) {
        engine::LogWarning("[Assetbundle] ", path, " is not shipped; its assets come from the packaged resources");
        co_return;
    }
    const std::filesystem::path& files = engine::Current().streamingAssetsPath;
    if (files.empty()) {
        engine::LogWarning("[Assetbundle] no packaged-files folder; ", name, " is not opened");
        co_return;
    }
    // Opening reads only the archive's directory, well under a millisecond,
    // so it ends at once instead of costing the start-up a frame per bundle.
    bundles->OpenBundle(files / path, name);
}

std::vector<std::string> LoaderHelper::OpenBundles()
{
    engine::BundleAssetProvider* bundles = Bundles();
    return bundles ? bundles->BundleNames() : std::vector<std::string>{};
}

std::optional<std::vector<uint8_t>> LoaderHelper::GetAsset(std::string_view name, AssetKind kind)
{
    if (name.empty())
        return std::nullopt;
    if (kind == AssetKind::Template && !engine::HasExtension(name))
        return engine::Assets::Get().GetBytes(std::string(name) + kTemplateExtension);
    return engine::Assets::Get().GetBytes(name);
}

std::optional<std::vector<uint8_t>> LoaderHelper::GetAsset(std::string_view path)
{
    return GetAsset(path, AssetKind::Text);
}

std::string LoaderHelper::LoadText(std::string_view name)
{
    if (name.empty())
        return {};
    return engine::Assets::Get().GetText(name).value_or(std::string());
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
        auto bytes = GetAsset(std::string(name) + extension, AssetKind::Sound);
        if (!bytes)
            continue;
        // A file that is there but that the device cannot load does not end the search: a bad .wav
        // still lets the .ogg be tried.
        engine::ClipId clip = audio->LoadClip(*bytes);
        if (clip != engine::kNoClip) {
            cache.clips.emplace(std::string(name), clip);
            return clip;
        }
    }
    // insert reports true only for a name not warned about yet, so a sound asked for again and
    // again logs one line. The miss itself is not cached.
    if (cache.warned.insert(std::string(name)).second)
        engine::LogWarning("[Audio] no playable sound ", name, " (.wav or .ogg)");
    return engine::kNoClip;
}

void LoaderHelper::ClearCache()
{
    // The warned names go too, so a sound still missing after the change is logged once more.
    Cache().clips.clear();
    Cache().warned.clear();
}

} // namespace Corvane::Loaders
