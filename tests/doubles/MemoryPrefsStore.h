#pragma once
// A preference store that lives in memory, for tests, benchmarks and fuzz
// targets (header only; the app always has its SQLite store). Flush only
// counts, or fails when told to.
#include "engine/store/PrefsStore.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class MemoryPrefsStore final : public PrefsStore {
public:
    std::optional<std::string> Get(std::string_view key) const override
    {
        auto it = values_.find(key);
        if (it == values_.end())
            return std::nullopt;
        return it->second;
    }
    void Set(std::string_view key, std::string value) override
    {
        values_.insert_or_assign(std::string(key), std::move(value));
        ++changes_;
    }
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key) override
    {
        values_.erase(std::string(key));
        ++changes_;
    }
    void DeleteAll() override
    {
        values_.clear();
        ++changes_;
    }
    bool Flush() override
    {
        ++flushCount_;
        if (failFlush_)
            return false;
        flushedValues_ = values_;
        changes_ = 0;
        return true;
    }

    int FlushCount() const { return flushCount_; }
    bool HasPendingChanges() const { return changes_ != 0; }
    void SetFlushFails(bool fails) { failFlush_ = fails; }
    // What a restart would see: the values of the last successful flush.
    const std::map<std::string, std::string, std::less<>>& FlushedValues() const { return flushedValues_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> flushedValues_;
    int changes_ = 0;
    int flushCount_ = 0;
    bool failFlush_ = false;
};

} // namespace engine
