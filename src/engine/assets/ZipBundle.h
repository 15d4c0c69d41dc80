#pragma once
// One content bundle: a zip archive opened for reading, kept open for the
// app's lifetime. Entries are found by the asset name rule (AssetNames.h):
//
//   std::string error;
//   auto bundle = ZipBundle::Open(folder / "common.assetbundle", "common.assetbundle", error);
//   if (auto entry = bundle->Find("dk.png"))          // "sprites/dk.png"
//       auto bytes = bundle->Read(*entry, error);
//
// Entry names that are absolute, hold ".." or a backslash are left out with a
// log line, so a name from an archive can never be taken for a path elsewhere.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct zip;

namespace engine {

class ZipBundle {
public:
    // Entries larger than this are refused: a damaged header must not make us allocate gigabytes.
    static constexpr uint64_t kMaxEntryBytes = uint64_t{256} << 20;

    // Null, with `error` set, when the file is missing or not a whole zip archive.
    static std::unique_ptr<ZipBundle> Open(const std::filesystem::path& file, std::string name, std::string& error);
    ~ZipBundle();
    ZipBundle(const ZipBundle&) = delete;
    ZipBundle& operator=(const ZipBundle&) = delete;

    const std::string& Name() const { return name_; }
    size_t EntryCount() const { return entries_.size(); }
    const std::string& EntryName(size_t entry) const { return entries_[entry].name; }
    // The entry of exactly that name, else the first in archive order that the name rule matches.
    std::optional<size_t> Find(std::string_view name) const;
    // The entry's bytes; nullopt with `error` set when it does not read back whole (bad data, bad checksum).
    std::optional<std::vector<uint8_t>> Read(size_t entry, std::string& error) const;

private:
    struct Entry {
        std::string name;
        uint64_t index = 0; // in the archive
        uint64_t size = 0;
    };
    ZipBundle(zip* archive, std::string name) : archive_(archive), name_(std::move(name)) {}
    void Index();

    zip* archive_;
    std::string name_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> exact_;
    // Lower-case last part -> entries with that last part, in archive order.
    std::unordered_map<std::string, std::vector<size_t>> byLastPart_;
};

} // namespace engine
