/*
 * Reads, writes, lists and deletes files with std::filesystem and plain POSIX calls. The overloads
 * that take a folder and a name join the two and call the full-path form. Saves go through
 * WriteReplace and WriteAtomically, while appending and CreateFile open the target itself through
 * Append. Reads share ReadAll, and both listings share FolderToList and ListFolder. The helpers
 * raise POSIX errors through Throw. The only state kept between calls is the counter for temporary
 * names.
 */
#include "framework/Files/FileHelper.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane::Files {
namespace {

namespace fs = std::filesystem;

// The error number is taken by value, so callers pass errno at the point of failure and building
// the path cannot change it.
[[noreturn]] void Throw(const char* what, std::string_view path, int error)
{
    throw fs::filesystem_error(what, fs::path(path), std::error_code(error, std::generic_category()));
}

// Owns one descriptor and closes it when the scope ends, also when an exception passes through.
// Copying is deleted because two owners would close the same number twice. A negative value means
// nothing is open.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Closing can be where a full disk shows.
    int Close()
    {
        int rc = ::close(fd_);
        // Cleared whatever the result, so the destructor does not close the number a second time,
        // when it might already belong to another file.
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// write may take fewer bytes than offered: of 100 bytes it may accept 60, after which `data` moves
// on by 60 and 40 are left. A call interrupted by a signal is repeated. Empty content makes no
// call at all.
void WriteAll(int fd, std::string_view path, std::string_view content)
{
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Throw("cannot write", path, errno);
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

// Creates the file when it is missing and never truncates it; O_APPEND puts each write at the
// current end. Unlike a save, this changes the target directly, so a failure partway leaves the
// bytes already written.
void Append(std::string_view path, std::string_view content)
{
    std::string name(path);
    Fd fd(::open(name.c_str(), O_CREAT | O_APPEND | O_WRONLY | O_CLOEXEC, 0644));
    if (fd.Get() < 0)
        Throw("cannot open for writing", path, errno);
    WriteAll(fd.Get(), path, content);
    if (fd.Close() != 0)
        Throw("cannot write", path, errno);
}

// A name beside the target that no other writer in this process or another uses.
std::string TemporaryBeside(std::string_view path)
{
    // The process id separates processes and the atomic counter separates threads and calls,
    // giving names like "a.json.tmp-812-0". The name stays in the target's folder because rename
    // cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    return std::string(path) + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// A rename is recorded in the folder, so the folder is flushed too. Failures are ignored here,
// because the new file is already in place by then.
void SyncFolderOf(const std::string& path)
{
    fs::path parent = fs::path(path).parent_path();
    Fd folder(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
}

// Written whole under a temporary name, flushed, then renamed over the target:
// the target is always either the old file or the new one.
void WriteAtomically(std::string_view path, std::string_view content)
{
    std::string temporary = TemporaryBeside(path);
    try {
        // O_EXCL makes the open fail if the name already exists, instead of writing into that
        // file.
        Fd fd(::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644));
        if (fd.Get() < 0)
            Throw("cannot open for writing", temporary, errno);
        WriteAll(fd.Get(), temporary, content);
        // The flush must come before the rename; otherwise a crash could leave the target's name
        // on data that never reached the disk.
        if (::fsync(fd.Get()) != 0)
            Throw("cannot flush", temporary, errno);
        if (fd.Close() != 0)
            Throw("cannot write", temporary, errno);
        if (::rename(temporary.c_str(), std::string(path).c_str()) != 0)
            Throw("cannot replace", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        // The temporary file is removed and the error goes on to the caller. The descriptor was
        // already closed when the try block was left.
        throw;
    }
    SyncFolderOf(std::string(path));
}

// A bare name such as "a.txt" has an empty parent and needs no folder.
void EnsureParentFolder(std::string_view path)
{
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent))
        fs::create_directories(parent);
}

// Gives nullopt only when the file, or a folder on the way to it, does not exist. Other failures,
// such as missing permission, throw, so that callers do not take them for an absent file.
std::optional<std::string> ReadAll(std::string_view path)
{
    std::string name(path);
    Fd fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        Throw("cannot open for reading", path, errno);
    }
    struct stat info {};
    // Opening a folder for reading succeeds on POSIX systems, so it has to be caught here. `info`
    // starts zeroed, so if fstat fails the size is 0 and nothing is reserved.
    if (::fstat(fd.Get(), &info) == 0 && S_ISDIR(info.st_mode))
        Throw("cannot read", path, EISDIR);
    std::string content;
    // The size is only a hint for the reservation. The loop reads until read returns 0, so a file
    // that grows or reports size 0 is still read to its end.
    if (info.st_size > 0)
        content.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Throw("cannot read", path, errno);
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<size_t>(got));
    }
    return content;
}

// tolower is undefined for negative values other than EOF, and char may be signed, hence the cast.
char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

// Whether `text` ends with "/" + `tail`, ignoring case.
bool EndsWithSeparatorAnd(std::string_view text, std::string_view tail)
{
    // The extra 1 is for the slash, which keeps "xa/b.txt" from matching the tail "a/b.txt". For
    // "/data/a/B.txt" (13 characters) and that tail (7), start is 6, the character at 5 is "/" and
    // the rest matches without case.
    if (text.size() < tail.size() + 1)
        return false;
    size_t start = text.size() - tail.size();
    return text[start - 1] == '/' && EqualsIgnoreCase(text.substr(start), tail);
}

std::string_view LastComponent(std::string_view path)
{
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Names of the folder's entries, split into files and folders, each sorted.
void ListFolder(std::string_view folder, std::vector<std::string>* files, std::vector<std::string>* folders)
{
    for (const auto& entry : fs::directory_iterator(fs::path(folder))) {
        std::error_code ec;
        // A linked folder is neither listed nor entered, so a link loop cannot recurse.
        bool isFolder = entry.is_directory(ec);
        bool isLink = entry.is_symlink(ec);
        std::string name = entry.path().filename().string();
        // is_directory follows links, so a link to a folder fails both branches and is dropped. A
        // link to a file, or one whose target is gone, counts as a file.
        if (isFolder && !isLink) {
            if (folders)
                folders->push_back(name);
        } else if (!isFolder) {
            if (files)
                files->push_back(name);
        }
    }
    // directory_iterator gives no fixed order. The sort compares characters, so "10.jpg" comes
    // before "2.jpg".
    if (files)
        std::sort(files->begin(), files->end());
    if (folders)
        std::sort(folders->begin(), folders->end());
}

// False for an empty or missing folder, which the listings turn into an empty result. A path that
// exists but is not a folder throws instead.
bool FolderToList(std::string_view folder)
{
    if (folder.empty())
        return false;
    fs::path path(folder);
    if (!fs::exists(path))
        return false;
    if (!fs::is_directory(path))
        Throw("not a folder", folder, ENOTDIR);
    return true;
}

} // namespace

std::string FileHelper::Join(std::string_view folder, std::string_view fileName)
{
    // An empty folder returns the name unchanged, without a leading slash that would make it
    // absolute. An empty name still gets the separator: "a" and "" give "a/".
    if (folder.empty() || (!fileName.empty() && fileName.front() == '/'))
        return std::string(fileName);
    std::string joined(folder);
    if (joined.back() != '/')
        joined += '/';
    joined += fileName;
    return joined;
}

void FileHelper::WriteReplace(std::string_view fullPath, std::string_view content)
{
    if (fullPath.empty())
        Throw("empty path", fullPath, EINVAL);
    EnsureParentFolder(fullPath);
    fs::path path(fullPath);
    // Checked before any writing, so a folder in the target's place is reported without creating a
    // temporary file.
    if (fs::is_directory(path))
        Throw("cannot replace a folder", fullPath, EISDIR);
    WriteAtomically(fullPath, content);
}

bool FileHelper::SaveBytes(std::string_view folder, std::string_view fileName, std::span<const uint8_t> bytes)
{
    return SaveBytes(Join(folder, fileName), bytes);
}

bool FileHelper::SaveBytes(std::string_view fullPath, std::span<const uint8_t> bytes)
{
    try {
        WriteReplace(fullPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return true;
    } catch (...) {
        // Catches everything, including a failed allocation, so the caller learns that the save
        // failed but not why.
        return false;
    }
}

void FileHelper::SaveLines(std::string_view folder, std::string_view fileName, const std::vector<std::string>& lines)
{
    SaveLines(Join(folder, fileName), lines);
}

void FileHelper::SaveLines(std::string_view fullPath, const std::vector<std::string>& lines)
{
    // The lines are joined in memory first so that the file is replaced in one step. The last line
    // gets its newline too: "a" and "b" become "a\nb\n", and an empty list writes an empty file.
    std::string content;
    for (const auto& line : lines) {
        content += line;
        content += '\n';
    }
    WriteReplace(fullPath, content);
}

void FileHelper::SaveText(std::string_view fullPath, std::string_view text) { WriteReplace(fullPath, text); }

void FileHelper::SaveText(std::string_view folder, std::string_view fileName, std::string_view text)
{
    SaveText(Join(folder, fileName), text);
}

void FileHelper::AppendAllText(std::string_view fullPath, std::string_view text)
{
    if (fullPath.empty())
        Throw("empty path", fullPath, EINVAL);
    EnsureParentFolder(fullPath);
    Append(fullPath, text);
}

void FileHelper::AppendAllText(std::string_view folder, std::string_view fileName, std::string_view text)
{
    AppendAllText(Join(folder, fileName), text);
}

void FileHelper::CreateFile(std::string_view fullPath)
{
    // An existing file keeps its content. A folder does not count as existing here, so it reaches
    // Append, whose open fails and throws.
    if (Exists(fullPath))
        return;
    if (fullPath.empty())
        Throw("empty path", fullPath, EINVAL);
    EnsureParentFolder(fullPath);
    // Appending nothing creates the file, and leaves its content alone if another writer made it
    // since the check.
    Append(fullPath, {});
}

void FileHelper::CreateDirectory(std::string_view folder)
{
    if (folder.empty())
        Throw("empty path", folder, EINVAL);
    fs::path path(folder);
    if (fs::exists(path) && !fs::is_directory(path))
        Throw("a file is in the way", folder, ENOTDIR);
    // Creates missing parents as well, and accepts a folder that is already there.
    fs::create_directories(path);
}

std::vector<std::string> FileHelper::GetFiles(std::string_view folder)
{
    std::vector<std::string> result;
    if (!FolderToList(folder))
        return result;
    std::vector<std::string> names;
    ListFolder(folder, &names, nullptr);
    result.reserve(names.size());
    for (const auto& name : names)
        result.push_back(Join(folder, name));
    return result;
}

// Sorting is done per folder, not over the whole result: with "b.txt" and "a/c.txt" below the
// folder, "b.txt" comes first.
std::vector<std::string> FileHelper::GetAllFiles(std::string_view folder)
{
    std::vector<std::string> result;
    if (!FolderToList(folder))
        return result;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    ListFolder(folder, &files, &folders);
    for (const auto& name : files)
        result.push_back(Join(folder, name));
    for (const auto& name : folders) {
        auto below = GetAllFiles(Join(folder, name));
        result.insert(result.end(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
    }
    return result;
}

bool FileHelper::Exists(std::string_view folder, std::string_view fileName) { return Exists(Join(folder, fileName)); }

// False for a folder as well as for a missing file. The error_code overloads keep it from throwing
// on file system errors, so a path that cannot be examined also gives false.
bool FileHelper::Exists(std::string_view fullPath)
{
    if (fullPath.empty())
        return false;
    std::error_code ec;
    fs::path path(fullPath);
    return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

std::optional<std::string> FileHelper::ReadText(std::string_view folder, std::string_view fileName)
{
    return ReadText(Join(folder, fileName));
}

std::optional<std::string> FileHelper::ReadText(std::string_view fullPath)
{
    auto content = ReadAll(fullPath);
    // Drops a leading UTF-8 byte order mark, so that parsers and comparisons see the text's first
    // character. ReadBytes keeps those three bytes.
    if (content && content->starts_with("\xEF\xBB\xBF"))
        content->erase(0, 3);
    return content;
}

std::optional<std::vector<uint8_t>> FileHelper::ReadBytes(std::string_view folder, std::string_view fileName)
{
    return ReadBytes(Join(folder, fileName));
}

std::optional<std::vector<uint8_t>> FileHelper::ReadBytes(std::string_view fullPath)
{
    auto content = ReadAll(fullPath);
    if (!content)
        return std::nullopt;
    return std::vector<uint8_t>(content->begin(), content->end());
}

void FileHelper::DeleteFile(std::string_view fullPath)
{
    if (fullPath.empty())
        return;
    std::string name(fullPath);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a folder passes this check and unlink
    // removes the link, not the folder behind it.
    if (fs::is_directory(fs::symlink_status(name, ec)))
        Throw("cannot delete a folder", fullPath, EISDIR);
    // A file that is already gone counts as deleted.
    if (::unlink(name.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
        Throw("cannot delete", fullPath, errno);
}

// Compares text only and never looks at the disk, so links and ".." are not resolved. "7/3.jpg"
// matches "/data/7/3.JPG", but "/x/3.jpg" and "/y/3.jpg" do not match.
bool FileHelper::IsSameFile(std::string_view path1, std::string_view path2)
{
    if (path1 == path2)
        return true;
    // Paths with different last components cannot pass the tests below, so this only saves work.
    if (!EqualsIgnoreCase(LastComponent(path1), LastComponent(path2)))
        return false;
    return EqualsIgnoreCase(path1, path2) || EndsWithSeparatorAnd(path1, path2) || EndsWithSeparatorAnd(path2, path1);
}

} // namespace Corvane::Files
