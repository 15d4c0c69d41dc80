#pragma once
// Synchronous file operations on the device's file system, mostly under the
// app's persistent data folder.
//
//   FileHelper::SaveBytes(dataPath, "monthly_activitys/details/7/3.jpg", bytes);  // folders made as needed
//   if (auto text = FileHelper::ReadText(dataPath, "themeConfig.json")) ...
//
// A missing file reads as std::nullopt, never as an empty value. Every Save
// writes a temporary file beside the target, flushes it and renames it over,
// so the target is the old file or the new one, never a part. Apart from
// SaveBytes, which reports a failure by its result, a file system error is
// thrown as std::filesystem::filesystem_error.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Files {

class FileHelper {
public:
    // folder + "/" + name, without doubling a trailing "/"; an absolute name stands alone.
    static std::string Join(std::string_view folder, std::string_view fileName);

    // False when the file could not be written; the old file, if any, stays.
    static bool SaveBytes(std::string_view folder, std::string_view fileName, std::span<const uint8_t> bytes);
    static bool SaveBytes(std::string_view fullPath, std::span<const uint8_t> bytes);
    static void SaveLines(std::string_view folder, std::string_view fileName, const std::vector<std::string>& lines);
    static void SaveLines(std::string_view fullPath, const std::vector<std::string>& lines);
    static void SaveText(std::string_view fullPath, std::string_view text);
    static void SaveText(std::string_view folder, std::string_view fileName, std::string_view text);
    static void AppendAllText(std::string_view fullPath, std::string_view text);
    static void AppendAllText(std::string_view folder, std::string_view fileName, std::string_view text);
    static void CreateFile(std::string_view fullPath);
    static void CreateDirectory(std::string_view folder);

    // The folder's own files (not those of subfolders), sorted by name.
    static std::vector<std::string> GetFiles(std::string_view folder);
    // Every file below the folder: its own files first, then each subfolder's, depth first.
    static std::vector<std::string> GetAllFiles(std::string_view folder);

    static bool Exists(std::string_view folder, std::string_view fileName);
    static bool Exists(std::string_view fullPath);
    static std::optional<std::string> ReadText(std::string_view folder, std::string_view fileName);
    static std::optional<std::string> ReadText(std::string_view fullPath);
    static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view folder, std::string_view fileName);
    static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view fullPath);
    static void DeleteFile(std::string_view fullPath);

    // Whether two names denote the same file: equal texts, or equal file names
    // (ignoring case) where one whole path ends the other.
    static bool IsSameFile(std::string_view path1, std::string_view path2);

private:
    static void WriteReplace(std::string_view fullPath, std::string_view content);
};

} // namespace Corvane::Files
