/*
 * Looks an asset up in the open bundles, then the packaged resources, then the loose files, and
 * remembers which of them answered the last Load. A source that has the name but cannot read it
 * does not end the search. OpenBundle only appends, so the order of its calls decides which bundle
 * wins.
 */
#include "engine/assets/BundleAssetProvider.h"

#include "engine/assets/FileBytes.h"
#include "engine/core/Log.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

bool BundleAssetProvider::OpenBundle(const std::filesystem::path& file, const std::string& name)
{
    auto started = std::chrono::steady_clock::now();
    std::string error;
    auto bundle = ZipBundle::Open(file, name, error);
    if (!bundle) {
        LogWarning("[Assetbundle] ", name, " cannot be opened (", error,
                   "); its assets come from the packaged resources");
        return false;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Rounds to two decimals: 3.14159 becomes 314 / 100 = 3.14.
    Log("[Assetbundle] ", name, " opened: ", bundle->EntryCount(), " assets in ", std::round(ms * 100) / 100, " ms");
    bundles_.push_back(std::move(bundle));
    return true;
}

std::vector<std::string> BundleAssetProvider::BundleNames() const
{
    std::vector<std::string> names;
    for (const auto& bundle : bundles_)
        names.push_back(bundle->Name());
    return names;
}

std::optional<std::vector<uint8_t>> BundleAssetProvider::LoadFromBundles(std::string_view path)
{
    for (const auto& bundle : bundles_) {
        // The order of bundles outranks the closeness of the match: "dk.png" found as
        // "sprites/dk.png" in the first bundle wins over an exact "dk.png" in the second.
        std::optional<size_t> entry = bundle->Find(path);
        if (!entry)
            continue;
        std::string error;
        if (auto bytes = bundle->Read(*entry, error)) {
            lastSource_ = bundle->Name();
            return bytes;
        }
        // The key uses the entry's own name, not the one asked for, so a damaged entry reached by
        // several short names is logged once.
        std::string what = bundle->Name() + ":" + bundle->EntryName(*entry);
        if (warned_.insert(what).second)
            LogWarning("[Assetbundle] ", what, " does not read (", error, "); looking further");
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> BundleAssetProvider::LooseFile(std::string_view path) const
{
    constexpr std::string_view kPrefix = "files/";
    if (looseFiles_.empty() || path.substr(0, kPrefix.size()) != kPrefix || !IsSafeRelativePath(path))
        return std::nullopt;
    // The folder stands for the prefix itself, so "files/theme/a.jpg" is looked up as
    // "theme/a.jpg" under it.
    std::filesystem::path full = looseFiles_ / std::string(path.substr(kPrefix.size()));
    std::error_code error;
    if (!std::filesystem::is_regular_file(full, error))
        return std::nullopt;
    return full;
}

std::optional<std::vector<uint8_t>> BundleAssetProvider::Load(std::string_view path)
{
    // Cleared first, so after a failed Load the source is empty and not that of an earlier asset.
    lastSource_.clear();
    if (path.empty())
        return std::nullopt;
    if (auto bytes = LoadFromBundles(path))
        return bytes;
    if (auto bytes = resources_.Load(path)) {
        lastSource_ = "resources";
        return bytes;
    }
    if (auto file = LooseFile(path)) {
        if (auto bytes = ReadFileBytes(*file)) {
            lastSource_ = "files";
            return bytes;
        }
    }
    return std::nullopt;
}

// Checks names and does not read, so a damaged bundle entry still counts as existing even where
// Load finds nothing. The last source is left as it was.
bool BundleAssetProvider::Exists(std::string_view path)
{
    if (path.empty())
        return false;
    for (const auto& bundle : bundles_)
        if (bundle->Find(path))
            return true;
    return resources_.Exists(path) || LooseFile(path).has_value();
}

} // namespace engine
