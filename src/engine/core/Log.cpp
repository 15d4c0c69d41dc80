/*
 * Fans each log line out to stderr and to the registered listeners. All state sits in one shared
 * object guarded by its mutex. The mutex is held while stderr is written and the listener list is
 * copied, then released before the listeners run.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogListener>> listeners;
    int nextId = 1;
    bool toStderr = true;
};

LogState& State()
{
    // Built on first use, so logging also works while other files' statics are still being
    // initialised.
    static LogState state;
    return state;
}

const char* KindName(LogKind kind)
{
    switch (kind) {
    case LogKind::Error:
        return "error";
    case LogKind::Assertion:
        return "assert";
    case LogKind::Warning:
        return "warning";
    case LogKind::Message:
        return "info";
    case LogKind::Exception:
        return "exception";
    }
    return "?";
}

} // namespace

void LogLine(LogKind kind, const std::string& text)
{
    auto& state = State();
    std::vector<LogListener> listeners;
    {
        std::lock_guard lock(state.mutex);
        if (state.toStderr)
            std::fprintf(stderr, "[%s] %s\n", KindName(kind), text.c_str());
        for (auto& [id, listener] : state.listeners)
            listeners.push_back(listener);
    }
    // Running copies outside the lock lets a listener log, add or remove listeners without
    // deadlocking on the non-recursive mutex.
    for (auto& listener : listeners)
        listener(kind, text);
}

int AddLogListener(LogListener listener)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void RemoveLogListener(int id)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](auto& entry) { return entry.first == id; });
}

void SetLogToStderr(bool enabled)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.toStderr = enabled;
}

} // namespace engine
