#pragma once
// What the game asks of a remote-configuration service: take the in-app
// defaults, fetch the server's values, activate them, and answer a key's
// value. Answers come on the main thread. ServerRemoteConfig is the
// project's stand-in; a real service goes behind the same interface.
#include "game/services/RemoteConfigValues.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void SetDefaults(RemoteConfigValues::Map defaults, std::function<void(bool set)> done) = 0;
    // A cache age of 0 always asks the server. `done` says whether the fetch succeeded.
    virtual void Fetch(double cacheAgeSeconds, std::function<void(bool succeeded)> done) = 0;
    // The last successful fetch's values become the ones GetValue answers.
    virtual void Activate() = 0;
    // The active value; nullopt when it has none (the defaults are the caller's).
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
};
