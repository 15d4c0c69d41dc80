/*
 * Opens a zip archive through libzip, indexes its entries once and reads them on request. The
 * number Find returns is a position in entries_, not in the archive, and is meant for Read and
 * EntryName of the same bundle. The bundle owns the archive handle, and its destructor closes it.
 */
#include "engine/assets/ZipBundle.h"

#include "engine/assets/AssetNames.h"
#include "engine/assets/AssetProvider.h"
#include "engine/core/Log.h"

#include <zip.h>

namespace engine {
namespace {

std::string ErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

bool IsUsableEntryName(std::string_view name)
{
    // Outside Windows a backslash is an ordinary character to std::filesystem, so the ".." in
    // "a\..\b" would not show up as a part of its own.
    return IsSafeRelativePath(name) && name.find('\\') == std::string_view::npos;
}

} // namespace

std::unique_ptr<ZipBundle> ZipBundle::Open(const std::filesystem::path& file, std::string name, std::string& error)
{
    std::error_code fsError;
    if (!std::filesystem::is_regular_file(file, fsError)) {
        error = "no such file " + file.string();
        return nullptr;
    }
    int code = 0;
    // ZIP_CHECKCONS adds libzip's stricter consistency checks, so an archive whose headers
    // disagree fails here and not at a later read.
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        error = ErrorText(code);
        return nullptr;
    }
    std::unique_ptr<ZipBundle> bundle(new ZipBundle(archive, std::move(name)));
    bundle->Index();
    return bundle;
}

ZipBundle::~ZipBundle()
{
    if (archive_)
        zip_discard(archive_);
}

void ZipBundle::Index()
{
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            continue;
        std::string entryName = stat.name;
        if (entryName.empty() || entryName.back() == '/')
            continue; // a folder
        if (!IsUsableEntryName(entryName)) {
            LogWarning("[Assetbundle] ", name_, ": entry \"", entryName, "\" ignored: not a plain relative name");
            continue;
        }
        if (exact_.count(entryName))
            continue; // the first of two equal names wins, as a lookup in order would
        size_t at = entries_.size();
        // Skipped entries make the two numberings differ: with a folder at archive index 0, the
        // file at index 1 becomes entries_[0]. A size the archive does not give is kept as 0, and
        // Read then refuses the entry unless it really is empty.
        entries_.push_back({entryName, static_cast<uint64_t>(i), (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0});
        exact_.emplace(entryName, at);
        byLastPart_[ToLowerAscii(LastPathPart(entryName))].push_back(at);
    }
}

std::optional<size_t> ZipBundle::Find(std::string_view name) const
{
    if (auto it = exact_.find(std::string(name)); it != exact_.end())
        return it->second;
    auto candidates = byLastPart_.find(ToLowerAscii(LastPathPart(name)));
    if (candidates == byLastPart_.end())
        return std::nullopt;
    // Only entries with the same last part are compared, in archive order, so the first match is
    // the one a full scan would give.
    for (size_t entry : candidates->second)
        if (IsSameAssetName(entries_[entry].name, name))
            return entry;
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ZipBundle::Read(size_t entry, std::string& error) const
{
    const Entry& e = entries_.at(entry);
    // Tested before the buffer is allocated; an entry of exactly the limit is still read.
    if (e.size > kMaxEntryBytes) {
        error = "entry is too large";
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, e.index, 0);
    if (!file) {
        error = zip_strerror(archive_);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(e.size));
    zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    // Reading past the end makes libzip compare the checksum.
    uint8_t probe = 0;
    // For a size of 100, a whole entry gives got = 100 and extra = 0. An extra of 1 means more
    // data than the header says, and a negative one a failed read or checksum.
    zip_int64_t extra = got == static_cast<zip_int64_t>(bytes.size()) ? zip_fread(file, &probe, 1) : 0;
    if (got != static_cast<zip_int64_t>(bytes.size()) || extra != 0) {
        // The message is taken before zip_fclose, which frees the handle that holds it.
        error = got < 0 || extra < 0 ? zip_file_strerror(file) : "entry does not read back whole";
        zip_fclose(file);
        return std::nullopt;
    }
    zip_fclose(file);
    return bytes;
}

} // namespace engine
