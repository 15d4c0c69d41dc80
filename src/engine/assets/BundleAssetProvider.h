#pragma once
// The app's content: the open bundles in the order they were opened, then
// the packaged resources, then the shipped loose files, named as in the
// content folder ("files/theme/background/felt.jpg", exact paths only).
//
//   BundleAssetProvider provider(PackagedResources({root / "resources"}), root / "files");
//   provider.OpenBundle(root / "files/GooglePlay/common.assetbundle", "common.assetbundle");
//   auto bytes = provider.Load("sprites/dk.png");
//
// In each bundle an exact entry name wins, else the first entry the asset
// name rule matches. A bundle that fails to read an entry is passed over, so
// a damaged entry falls back like a missing one.
#include "engine/assets/AssetProvider.h"
#include "engine/assets/PackagedResources.h"
#include "engine/assets/ZipBundle.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class BundleAssetProvider : public AssetProvider {
public:
    BundleAssetProvider(PackagedResources resources, std::filesystem::path looseFiles = {})
        : resources_(std::move(resources)), looseFiles_(std::move(looseFiles))
    {
    }

    // Opens the archive and puts it after the open ones; false, with one log
    // line, when it is missing or damaged.
    bool OpenBundle(const std::filesystem::path& file, const std::string& name);
    std::vector<std::string> BundleNames() const;

    std::optional<std::vector<uint8_t>> Load(std::string_view path) override;
    bool Exists(std::string_view path) override;
    std::optional<std::vector<uint8_t>> LoadPackaged(std::string_view path) override { return resources_.Load(path); }

    // Where the last Load found its asset: a bundle's name, "resources", "files" or empty.
    const std::string& LastSource() const { return lastSource_; }

private:
    std::optional<std::vector<uint8_t>> LoadFromBundles(std::string_view path);
    std::optional<std::filesystem::path> LooseFile(std::string_view path) const;

    std::vector<std::unique_ptr<ZipBundle>> bundles_;
    PackagedResources resources_;
    std::filesystem::path looseFiles_;
    std::set<std::string, std::less<>> warned_;
    std::string lastSource_;
};

} // namespace engine
