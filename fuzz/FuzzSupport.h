#pragma once
// What every target shares: a quiet log and services with a store in memory.
#include "doubles/MemoryPrefsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

struct Environment {
    Environment()
    {
        engine::SetLogToStderr(false);
        services.prefs = &prefs;
    }
    engine::MemoryPrefsStore prefs;
    engine::Services services;
    engine::ServicesScope scope{services};
};

inline Environment& Installed()
{
    static Environment environment;
    return environment;
}

// A fresh folder, removed at exit; in memory where the system offers it, so
// the flushes of the code under test cost no disk waits.
struct ScratchFolder {
    ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fuzz-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

inline std::string Text(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz
