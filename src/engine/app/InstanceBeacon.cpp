/*
 * Turns an app name and a data folder into a per-user socket name, which Listen binds and Knock
 * connects to. No bytes are exchanged: a connection that succeeds is the whole message, and the
 * listener thread closes it and calls the callback. Shutdown keeps a fixed order of flag, socket
 * shutdown, join and close, so the thread is gone before its descriptor is.
 */
#include "engine/app/InstanceBeacon.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace engine {
namespace {

// An abstract address: a leading NUL, then the name (no file is made).
socklen_t AddressOf(const std::string& name, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The leading NUL takes one byte of sun_path. A longer name is cut to the rest, identically
    // for listener and knocker, so both still reach the same address.
    size_t length = std::min(name.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    // An abstract name is delimited by this length, not by a NUL; passing the full struct size
    // would make the trailing zeros part of the name.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

} // namespace

InstanceBeacon::InstanceBeacon(const std::string& appName, const std::filesystem::path& dataDir)
    : name_(NameFor(appName, dataDir))
{
}

InstanceBeacon::~InstanceBeacon()
{
    if (fd_ < 0)
        return;
    // Set before the wake-up, so a connection accepted during teardown is closed without calling
    // knocked.
    stopping_ = true;
    // Wakes the accept() below.
    ::shutdown(fd_, SHUT_RDWR);
    if (listener_.joinable())
        listener_.join();
    ::close(fd_);
}

std::string InstanceBeacon::NameFor(const std::string& appName, const std::filesystem::path& dataDir)
{
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(dataDir, error);
    std::string path = (error ? dataDir : canonical).string();
    // One folder, one name, whatever the spelling of its path; the uid keeps users apart.
    return appName + "-" + std::to_string(::getuid()) + "-" + std::to_string(std::hash<std::string>{}(path));
}

bool InstanceBeacon::Listen(std::function<void()> knocked)
{
    if (fd_ >= 0)
        return true;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address;
    socklen_t length = AddressOf(name_, address);
    // bind() fails while another process holds the name, which is how a second holder is turned
    // away.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    // Stored before the thread starts, because its loop reads fd_.
    fd_ = fd;
    listener_ = std::thread([this, knocked = std::move(knocked)] {
        while (!stopping_) {
            int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0) {
                // An interrupted call or a client that hung up early is retried; other errors end
                // the thread.
                if (stopping_ || (errno != EINTR && errno != ECONNABORTED))
                    return;
                continue;
            }
            ::close(peer);
            if (!stopping_)
                knocked();
        }
    });
    return true;
}

bool InstanceBeacon::Knock(const std::string& appName, const std::filesystem::path& dataDir)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address;
    socklen_t length = AddressOf(NameFor(appName, dataDir), address);
    bool heard = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    ::close(fd);
    return heard;
}

} // namespace engine
