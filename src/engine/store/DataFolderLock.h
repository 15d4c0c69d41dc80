#pragma once
// One process owns a data folder at a time: an exclusive lock on a file in
// it, held for the life of the process and dropped by the system however the
// process ends (a kill leaves no stale lock behind).
//
//   engine::DataFolderLock lock(dir);
//   if (lock.Outcome() == engine::DataFolderLock::State::InUse)
//       return Refuse(lock.Problem());
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class State { Held, InUse, Failed };

    // The folder must exist. Nothing in it is changed unless the lock is taken.
    explicit DataFolderLock(const std::filesystem::path& dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State Outcome() const { return state_; }
    // Why the lock is not held, for the user; empty when it is.
    const std::string& Problem() const { return problem_; }

    static constexpr const char* kFileName = "solitaire.lock";

private:
    int fd_ = -1;
    State state_ = State::Failed;
    std::string problem_;
};

} // namespace engine
