#pragma once
// What every target shares: a quiet log and services with a store in memory.
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/store/MemoryPrefsStore.h"

#include <cstddef>
#include <cstdint>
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

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

} // namespace fuzz
