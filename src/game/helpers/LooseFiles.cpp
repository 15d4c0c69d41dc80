/*
 * Finds a content file by relative path, first in the persistent data folder and then among the
 * packaged files, and reads its bytes. Both lookups check the path before joining it to a folder.
 */
#include "game/helpers/LooseFiles.h"

#include "engine/assets/AssetProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "framework/Files/FileHelper.h"

#include <system_error>

namespace {

std::optional<std::filesystem::path> FileIn(const std::filesystem::path& folder, std::string_view relativePath)
{
    if (folder.empty())
        return std::nullopt;
    std::filesystem::path full = folder / std::string(relativePath);
    // With an error code the check returns false instead of throwing; a directory of that name is
    // refused too.
    std::error_code error;
    if (!std::filesystem::is_regular_file(full, error))
        return std::nullopt;
    return full;
}

} // namespace

std::optional<std::filesystem::path> LooseFiles::DownloadedCopy(std::string_view relativePath)
{
    if (!engine::IsSafeRelativePath(relativePath))
        return std::nullopt;
    return FileIn(engine::Current().persistentDataPath, relativePath);
}

std::optional<std::filesystem::path> LooseFiles::Locate(std::string_view relativePath)
{
    // The downloaded copy is asked for first, so that it replaces the packaged one.
    if (auto downloaded = DownloadedCopy(relativePath))
        return downloaded;
    return engine::IsSafeRelativePath(relativePath) ? FileIn(engine::Current().streamingAssetsPath, relativePath)
                                                    : std::nullopt;
}

std::optional<std::vector<uint8_t>> LooseFiles::Read(std::string_view relativePath)
{
    std::optional<std::filesystem::path> path = Locate(relativePath);
    if (!path)
        return std::nullopt;
    // A file found by Locate can still fail to open or read; callers then get nullopt, as for an
    // absent file, and the log tells the two apart.
    try {
        return Corvane::Files::FileHelper::ReadBytes(path->string());
    } catch (const std::exception& error) {
        engine::LogWarning("loose file ", relativePath, " cannot be read: ", error.what());
        return std::nullopt;
    }
}
