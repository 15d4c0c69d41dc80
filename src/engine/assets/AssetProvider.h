#pragma once
// Where content comes from: bytes by relative path ("templates/Toast.json",
// "sprites/dk.png", "Audio/button.wav"). The app installs a
// BundleAssetProvider (content bundles); tests and tools often use the one
// over folders.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class AssetProvider {
public:
    virtual ~AssetProvider() = default;
    virtual std::optional<std::vector<uint8_t>> Load(std::string_view path) = 0;
    virtual bool Exists(std::string_view path) = 0;
    // A resource built into the app, not looked for in content bundles
    // ("local_paths"); a provider without bundles has only this kind.
    virtual std::optional<std::vector<uint8_t>> LoadPackaged(std::string_view path) { return Load(path); }
};

// Looks in each folder in turn; the first that has the file wins. Paths that
// leave the folder (".." or absolute) are refused.
class DirectoryAssetProvider : public AssetProvider {
public:
    explicit DirectoryAssetProvider(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}
    std::optional<std::vector<uint8_t>> Load(std::string_view path) override;
    bool Exists(std::string_view path) override;
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

private:
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    std::vector<std::filesystem::path> roots_;
};

// A relative path that stays inside its folder: no "..", not absolute, not empty.
bool IsSafeRelativePath(std::string_view path);

} // namespace engine
