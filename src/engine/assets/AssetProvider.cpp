/*
 * Serves files by relative path from a list of folders, checking the path's text before the disk
 * is touched. Load and Exists share Resolve, so they agree on which folder wins, and nothing is
 * cached between calls.
 */
#include "engine/assets/AssetProvider.h"

#include "engine/assets/FileBytes.h"

#include <fstream>
#include <iterator>

namespace engine {

bool IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find('\0') != std::string_view::npos)
        return false;
    if (path.size() > 1 && path[1] == ':')
        return false;
    std::filesystem::path p{std::string(path)};
    // Parts are compared whole, so "a..b/c" passes while "a/../c" is refused.
    for (auto& part : p)
        if (part == "..")
            return false;
    return true;
}

std::optional<std::filesystem::path> DirectoryAssetProvider::Resolve(std::string_view path) const
{
    if (!IsSafeRelativePath(path))
        return std::nullopt;
    for (auto& root : roots_) {
        // With an error code a failed check does not throw, and the search goes on to the next
        // folder.
        std::error_code error;
        auto full = root / std::string(path);
        if (std::filesystem::is_regular_file(full, error))
            return full;
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> DirectoryAssetProvider::Load(std::string_view path)
{
    auto full = Resolve(path);
    if (!full)
        return std::nullopt;
    return ReadFileBytes(*full);
}

bool DirectoryAssetProvider::Exists(std::string_view path) { return Resolve(path).has_value(); }

} // namespace engine
