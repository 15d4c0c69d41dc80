/*
 * Turns the collected entries into a zip file through libzip, in the order they were added. libzip
 * borrows the entry bytes and reads them only when zip_close writes the archive, so the entries
 * must stay unchanged until then. A failure after the archive is open discards it, and the caller
 * gets false with a message in error.
 */
#include "ZipWriter.h"

#include <fstream>
#include <zip.h>

namespace {

// 2026-01-01 00:00:00 in MS-DOS form, written as is: no time zone enters.
constexpr zip_uint16_t kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
// A regular file with permissions rw-r--r--. Zip keeps a Unix mode in the upper 16 bits of the
// external attributes, hence the shift in Write.
constexpr zip_uint32_t kUnixFileMode = 0100644;

// Pictures and compressed sounds gain nothing from deflate.
bool IsCompressedAlready(const std::string& name)
{
    for (const char* extension : {".png", ".jpg", ".jpeg", ".ogg"}) {
        std::string ext = extension;
        if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            return true;
    }
    return false;
}

} // namespace

bool ZipWriter::Write(const std::string& file, std::string& error) const
{
    if (entries_.empty()) {
        // libzip writes no file for an empty archive; an empty bundle is still a bundle.
        static constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(kEmptyArchive, sizeof kEmptyArchive);
        if (!out) {
            error = "cannot write " + file;
            return false;
        }
        return true;
    }
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = "cannot create " + file + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    for (const Entry& entry : entries_) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds, so after a failed add it
            // is still ours to free.
            if (source)
                zip_source_free(source);
            error = entry.name + ": " + zip_strerror(archive);
            zip_discard(archive);
            return false;
        }
        auto i = static_cast<zip_uint64_t>(index);
        bool ok = zip_set_file_compression(archive, i, IsCompressedAlready(entry.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                           9) == 0 &&
                  zip_file_set_dostime(archive, i, kDosTime, kDosDate, 0) == 0 &&
                  zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, kUnixFileMode << 16) == 0;
        if (!ok) {
            error = entry.name + ": " + zip_strerror(archive);
            zip_discard(archive);
            return false;
        }
    }
    // The archive is freed here only on success. On failure the handle stays valid, so the message
    // is read before zip_discard releases it.
    if (zip_close(archive) != 0) {
        error = "cannot write " + file + ": " + zip_strerror(archive);
        zip_discard(archive);
        return false;
    }
    return true;
}
