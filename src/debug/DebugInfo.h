#pragma once
// One captured log message of the debug console.
#include "engine/core/Log.h"

#include <ctime>
#include <string>

struct DebugInfo {
    // "<group=...>" as the message gave it, or a fresh GUID text.
    std::string group;
    std::string condition;
    std::string stackTrace;
    engine::LogKind type = engine::LogKind::Message;
    // Local time of capture.
    std::time_t now = 0;
};
