/*
 * Picks a per-user data folder for an app and tests whether a folder can be written.
 * CheckWritableDir creates what is missing and returns an error text, or nullopt on success.
 * DefaultDir reads the environment and leaves the choice to DefaultDirFor, which works from its
 * arguments alone.
 */
#include "engine/store/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {

std::optional<std::string> DataFolder::CheckWritableDir(const std::filesystem::path& dir)
{
    if (dir.empty())
        return std::string("no data folder given");
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
        return "data folder " + dir.string() + " is not a folder";
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return "cannot create data folder " + dir.string() + ": " + ec.message();

    // Permission bits do not tell the whole story (read-only mounts, root, ACLs),
    // so write a file for real.
    auto probe = dir / (".write-test-" + std::to_string(::getpid()));
    // The process id in the name keeps two running processes from removing each other's probe.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return "data folder " + dir.string() + " cannot be written: " + std::strerror(errno);
    const char byte = 0;
    // A file can be created on a full disk, so a byte has to go in as well.
    bool wrote = ::write(fd, &byte, 1) == 1;
    // Saved now, since close and unlink may overwrite errno.
    int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!wrote)
        return "data folder " + dir.string() + " cannot be written: " + std::strerror(writeErrno);
    return std::nullopt;
}

std::filesystem::path DataFolder::DefaultDirFor(const std::string& xdgDataHome, const std::string& home,
                                                const std::string& appName)
{
    std::filesystem::path xdg(xdgDataHome);
    // A relative XDG path is ignored. With home /home/u and app Demo the result is then
    // /home/u/.local/share/Demo.
    if (!xdgDataHome.empty() && xdg.is_absolute())
        return xdg / appName;
    if (!home.empty())
        return std::filesystem::path(home) / ".local" / "share" / appName;
    // Relative, so it depends on the working directory.
    return std::filesystem::path(appName + "-data");
}

std::filesystem::path DataFolder::DefaultDir(const std::string& appName)
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string homeText = home ? home : "";
    // HOME unset or empty: the user's passwd entry is asked instead.
    if (homeText.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
            homeText = entry->pw_dir;
    }
    return DefaultDirFor(xdg ? xdg : "", homeText, appName);
}

} // namespace engine
