/*
 * Keeps log messages in arrival order in a list, with a map from group to list entry so that a
 * repeated group is updated in place. Add fills both and trims the oldest records past the
 * capacity; Filter reads the list and hands out pointers into it. Those pointers last until Add
 * drops the record or Clear empties the list.
 */
#include "debug/DebugLogs.h"

#include <cstdio>
#include <random>

bool DebugLogs::SplitGroup(const std::string& message, std::string& group, std::string& text)
{
    static constexpr std::string_view kOpen = "<group=";
    size_t close = message.find('>');
    if (message.rfind(kOpen, 0) != 0 || close == std::string::npos)
        return false;
    group = message.substr(0, close + 1);
    text = message.substr(close + 1);
    return true;
}

std::string DebugLogs::NewGuid()
{
    static std::mt19937_64 random{std::random_device{}()};
    uint64_t high = random(), low = random();
    char out[40];
    // Prints 128 random bits as 8-4-4-4-12 hex digits; no version or variant bits are set.
    std::snprintf(out, sizeof out, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return out;
}

bool DebugLogs::Add(engine::LogKind type, const std::string& message, const std::string& stackTrace, std::time_t now)
{
    if (message == kIgnoredMessage || stackTrace == kIgnoredMessage)
        return false;
    DebugInfo info{{}, message, stackTrace, type, now};
    if (SplitGroup(message, info.group, info.condition)) {
        // A repeat keeps the record's place, type and capture time; just its text and stack trace
        // change.
        if (auto found = byGroup_.find(info.group); found != byGroup_.end()) {
            found->second->condition = std::move(info.condition);
            found->second->stackTrace = stackTrace;
            return true;
        }
        logs_.push_back(std::move(info));
        // info has been moved from, so the key is read from the stored record. List iterators stay
        // valid while other records come and go.
        byGroup_.emplace(logs_.back().group, std::prev(logs_.end()));
    } else {
        // A fresh GUID never matches a kept group, so it needs no look-up.
        info.group = NewGuid();
        logs_.push_back(std::move(info));
    }
    while (logs_.size() > capacity_) {
        // A record that came without a group has a GUID that is not in the map, and the erase does
        // nothing.
        byGroup_.erase(logs_.front().group);
        logs_.pop_front();
    }
    return true;
}

void DebugLogs::Clear()
{
    logs_.clear();
    byGroup_.clear();
}

bool DebugLogs::Shows(int level, engine::LogKind type)
{
    using engine::LogKind;
    switch (level) {
    case 0:
        return true;
    case 1:
        return type == LogKind::Error || type == LogKind::Warning || type == LogKind::Exception;
    case 2:
        return type == LogKind::Error || type == LogKind::Exception;
    default:
        return false;
    }
}

std::vector<const DebugInfo*> DebugLogs::Filter(int level, std::string_view text) const
{
    std::vector<const DebugInfo*> out;
    for (const DebugInfo& info : logs_)
        if (Shows(level, info.type) && info.condition.find(text) != std::string::npos)
            out.push_back(&info);
    return out;
}
