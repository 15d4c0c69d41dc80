#pragma once
// The developer log. Lines go to stderr and to every listener (the debug
// console shows them).
//
//   engine::LogWarning("[Assetbundle] missing ", name);
#include <functional>
#include <sstream>
#include <string>

namespace engine {

enum class LogKind { Error = 0, Assertion = 1, Warning = 2, Message = 3, Exception = 4 };

using LogListener = std::function<void(LogKind, const std::string&)>;

void LogLine(LogKind kind, const std::string& text);
// Returns an id for RemoveLogListener.
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);
// Headless tests silence stderr; listeners still hear every line.
void SetLogToStderr(bool enabled);

template <typename... Parts> std::string Concat(const Parts&... parts)
{
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

template <typename... Parts> void Log(const Parts&... parts) { LogLine(LogKind::Message, Concat(parts...)); }
template <typename... Parts> void LogWarning(const Parts&... parts) { LogLine(LogKind::Warning, Concat(parts...)); }
template <typename... Parts> void LogError(const Parts&... parts) { LogLine(LogKind::Error, Concat(parts...)); }

} // namespace engine
