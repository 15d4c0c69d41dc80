/*
 * Finds the folders that hold the shipped content and sorts them into the parts the app reads.
 * Find returns the existing folders in order of preference, and Layout depends on that order when
 * it picks one "files" folder and gathers the "resources" folders.
 */
#include "engine/app/ContentRoots.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

std::filesystem::path ContentRoots::ExecutableDir()
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // The fallback is the working directory, asked for with the error code so that a failure here
    // doesn't throw.
    return error ? std::filesystem::current_path(error) : exe.parent_path();
}

std::vector<std::filesystem::path> ContentRoots::Find(const std::string& commandLineDir, const std::string& appName)
{
    std::vector<std::filesystem::path> candidates;
    if (!commandLineDir.empty()) {
        // A folder from the command line replaces the usual places; if it doesn't exist, nothing
        // else is tried.
        candidates.emplace_back(commandLineDir);
    } else {
        auto exeDir = ExecutableDir();
        candidates.push_back(exeDir / "content");
        candidates.push_back(exeDir.parent_path() / "share" / appName);
        candidates.emplace_back(SOLITAIRE_SOURCE_CONTENT_DIR);
        candidates.emplace_back(SOLITAIRE_INSTALLED_CONTENT_DIR);
    }
    std::vector<std::filesystem::path> roots;
    for (auto& c : candidates) {
        std::error_code error;
        if (!std::filesystem::is_directory(c, error))
            continue;
        // Resolves links and ".." so that one folder reached by two routes is listed once, at its
        // earlier place.
        auto canonical = std::filesystem::weakly_canonical(c, error);
        if (std::find(roots.begin(), roots.end(), canonical) == roots.end())
            roots.push_back(canonical);
    }
    if (roots.empty())
        LogWarning("no content folder found; the app starts without its pictures and sounds");
    return roots;
}

ContentLayout ContentRoots::Layout(const std::vector<std::filesystem::path>& roots)
{
    ContentLayout layout;
    std::error_code error;
    for (auto& root : roots) {
        // The first root with "files" wins, while "resources" is collected from each root.
        if (layout.files.empty() && std::filesystem::is_directory(root / "files", error))
            layout.files = root / "files";
        if (std::filesystem::is_directory(root / "resources", error))
            layout.resources.push_back(root / "resources");
    }
    // Applies only when no root has "resources"; a single packaged root turns it off for the rest.
    if (layout.resources.empty() && !roots.empty()) {
        LogWarning("no packaged resources in the content folders; reading them unpacked");
        layout.resources = roots;
    }
    return layout;
}

} // namespace engine
