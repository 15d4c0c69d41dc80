#pragma once
// The console's kept messages: a message of a group already kept replaces
// that record's text, others are added at the end, and past the cap the
// oldest go. Plain C++, no engine: the console feeds it on the main thread.
//
//   DebugLogs logs(1000);
//   logs.Add(engine::LogKind::Warning, "<group=net>retrying", "", now);
//   for (const DebugInfo* info : logs.Filter(1, "retry")) ...
#include "debug/DebugInfo.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DebugLogs {
public:
    static constexpr const char* kIgnoredMessage =
        "Font size and style overrides are only supported for dynamic fonts.";

    explicit DebugLogs(size_t capacity) : capacity_(capacity) {}

    // False when the message is one the console ignores.
    bool Add(engine::LogKind type, const std::string& message, const std::string& stackTrace, std::time_t now);
    void Clear();

    // Level 0: every record; 1: errors, warnings and exceptions; 2: errors
    // and exceptions. Records whose text contains `text`, oldest first.
    std::vector<const DebugInfo*> Filter(int level, std::string_view text) const;
    static bool Shows(int level, engine::LogKind type);

    const std::list<DebugInfo>& Records() const { return logs_; }
    size_t Capacity() const { return capacity_; }

    // "<group=x>" at the start of a message: the group up to and including the
    // first ">", the rest the text; otherwise no group and the whole text.
    static bool SplitGroup(const std::string& message, std::string& group, std::string& text);
    static std::string NewGuid();

private:
    size_t capacity_;
    std::list<DebugInfo> logs_;
    std::unordered_map<std::string, std::list<DebugInfo>::iterator> byGroup_;
};
