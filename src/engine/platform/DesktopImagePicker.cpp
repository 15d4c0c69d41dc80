/*
 * Runs an external file dialog on a detached thread and hands the chosen path back on the thread
 * that polls. Pick claims the shared mailbox and starts the thread, which waits for the dialog and
 * stores the path there; Poll later takes the result out, frees the mailbox and calls the
 * callback. The mailbox's mutex guards what the two threads exchange, and one request at a time
 * can hold it.
 */
#include "engine/platform/DesktopImagePicker.h"

#include "engine/core/Log.h"

#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace engine {

// Pick sets `open`, the worker fills `path` and `done`, and Poll clears both flags. The worker
// leaves `answer` alone, so the callback runs on Poll's thread.
struct DesktopImagePicker::Mailbox {
    std::mutex mutex;
    bool open = false; // a dialog is up
    bool done = false; // its answer is in `path`
    std::optional<std::string> path;
    Answer answer;
};

namespace {

// Runs the dialog and returns the chosen path (its first line of output), or nothing.
std::optional<std::string> RunDialog(const std::string& program)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {program, "--file-selection",
                                     "--title=", "--file-filter=image/* | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // The pointers refer into `args`, which must stay unchanged until the spawn; the null marks
    // the end of the list.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) below.
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        LogWarning("[Device] cannot start the picture chooser ", program, ": ", std::strerror(rc));
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    // End of file arrives only because the parent closed its own copy of the write end above.
    while (text.size() < 65536 && (n = ::read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Cancelling exits with 1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    text = text.substr(0, text.find('\n'));
    if (text.empty())
        return std::nullopt;
    return text;
}

} // namespace

DesktopImagePicker::DesktopImagePicker() : mailbox_(std::make_shared<Mailbox>()) {}

DesktopImagePicker::~DesktopImagePicker() = default;

void DesktopImagePicker::Pick(Answer answer)
{
    {
        std::lock_guard lock(mailbox_->mutex);
        if (!mailbox_->open) {
            mailbox_->open = true;
            mailbox_->answer = std::move(answer);
        }
    }
    if (answer) {
        answer(std::nullopt);
        return;
    }
    std::lock_guard lock(mailbox_->mutex);
    if (!answer_.empty()) {
        mailbox_->done = true;
        mailbox_->path = answer_;
        return;
    }
    // The thread owns a share of the mailbox, so a game that quits while the dialog is up loses nothing.
    std::thread([mailbox = mailbox_, program = program_] {
        // Runs without the lock, since it blocks until the dialog closes and Poll must not wait
        // that long.
        std::optional<std::string> path = RunDialog(program);
        std::lock_guard lock(mailbox->mutex);
        mailbox->path = std::move(path);
        mailbox->done = true;
    }).detach();
}

void DesktopImagePicker::Poll()
{
    Answer answer;
    std::optional<std::string> path;
    {
        std::lock_guard lock(mailbox_->mutex);
        if (!mailbox_->done)
            return;
        // Everything is moved out and the lock released before the callback runs, so the callback
        // may call Pick again without deadlocking.
        answer = std::move(mailbox_->answer);
        path = std::move(mailbox_->path);
        mailbox_->open = mailbox_->done = false;
    }
    if (answer)
        answer(std::move(path));
}

} // namespace engine
