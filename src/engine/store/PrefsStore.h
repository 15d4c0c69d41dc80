#pragma once
// The device's key-value preference store.
//
//   prefs.SetString("volume", "1");          // visible to GetString at once
//   prefs.Flush();                            // durable from here on
//
// Values live in memory; only Flush writes them, in one transaction, so a
// crash leaves either the old or the new value of every key.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // A key never set reads as absent.
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    virtual void Set(std::string_view key, std::string value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Writes every change since the last flush. Returns false when the disk refused it.
    virtual bool Flush() = 0;

    std::string GetString(std::string_view key, std::string_view fallback = {}) const
    {
        auto value = Get(key);
        return value ? *value : std::string(fallback);
    }
};

} // namespace engine
