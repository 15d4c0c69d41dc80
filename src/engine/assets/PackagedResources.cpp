/*
 * Lists the resource folders once into three maps and answers lookups from them, so a file added
 * later is not found. Resolve tries the full relative path, then the path without extension, then
 * the asset name rule. Each stem in the maps leads to a key of files_, which is why Resolve uses
 * those results without a check.
 */
#include "engine/assets/PackagedResources.h"

#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetProvider.h"
#include "engine/assets/FileBytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

PackagedResources::PackagedResources(const std::vector<std::filesystem::path>& roots)
{
    for (const auto& root : roots) {
        std::error_code error;
        std::vector<std::string> found;
        // A folder that cannot be listed ends the loop without throwing, and what was found before
        // the error is kept.
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file(error))
                continue;
            std::string relative = it->path().lexically_relative(root).generic_string();
            if (IsSafeRelativePath(relative) && !files_.count(relative)) {
                files_.emplace(relative, it->path());
                found.push_back(relative);
            }
        }
        // Sorted, so which of two files with one stem wins does not depend on the file system.
        std::sort(found.begin(), found.end());
        for (const auto& relative : found) {
            std::string stem(WithoutExtension(relative));
            // Of "a/x.jpg" and "a/x.json" in one folder, the stem "a/x" stands for the .jpg; the
            // .json is still found by its full name.
            if (byStem_.emplace(stem, relative).second)
                byLastStem_.emplace(ToLowerAscii(LastPathPart(stem)), stem);
        }
    }
}

std::optional<std::filesystem::path> PackagedResources::Resolve(std::string_view name) const
{
    if (!IsSafeRelativePath(name))
        return std::nullopt;
    if (auto it = files_.find(name); it != files_.end())
        return it->second;
    std::string_view stem = WithoutExtension(name);
    if (auto it = byStem_.find(stem); it != byStem_.end())
        return files_.find(it->second)->second;
    // Names that match by the rule have equal last parts ignoring case, so this range holds every
    // candidate. Equal keys keep their insertion order, so earlier folders win, then the sorted
    // order.
    auto [first, last] = byLastStem_.equal_range(ToLowerAscii(LastPathPart(stem)));
    for (auto it = first; it != last; ++it)
        if (IsSameAssetName(it->second, stem))
            return files_.find(byStem_.find(it->second)->second)->second;
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> PackagedResources::Load(std::string_view name) const
{
    auto file = Resolve(name);
    if (!file)
        return std::nullopt;
    return ReadFileBytes(*file);
}

} // namespace engine
