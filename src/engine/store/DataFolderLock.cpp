/*
 * Takes a non-blocking exclusive flock on a file in the data folder, then records this process's
 * id there so that a refused second process can name the holder.
 */
#include "engine/store/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

// The process id the holder wrote into the lock file, or "" when unreadable.
std::string HolderOf(int fd)
{
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return "";
    std::string pid(text, static_cast<size_t>(n));
    // The holder ends its id with a newline, so "4321\n" becomes "4321" before the digit check.
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dir)
{
    auto path = dir / kFileName;
    // No O_TRUNC: the holder's process id stays readable for the one refused.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        problem_ = "cannot open " + path.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved before HolderOf and the string building, which may overwrite errno.
        int error = errno;
        if (error == EWOULDBLOCK) {
            state_ = State::InUse;
            std::string holder = HolderOf(fd_);
            problem_ = "the game is already running with the data folder " + dir.string() +
                       (holder.empty() ? "" : " (process " + holder + ")");
        } else {
            problem_ = "cannot lock " + path.string() + ": " + std::strerror(error);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // The lock counts as held even if writing the id below fails; the id only serves the message.
    state_ = State::Held;
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would keep the old tail: "99\n" over "12345\n" would leave
    // "99\n45\n".
    if (::ftruncate(fd_, 0) == 0)
        (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace engine
