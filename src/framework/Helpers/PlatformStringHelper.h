#pragma once
// Per-store configuration texts (the ad unit identifiers among them), read
// from the packaged file "string_platforms/string_googleplay" and
// overridable by the remote configuration:
//
//   co_await PlatformStringHelper::StartInitialized();          // start-up
//   PlatformStringHelper::SetRemoteReader(&AnalyticsHelper::GetStringValue);
//   PlatformStringHelper::GetString("bannerView");
//
// The file holds one "key,value" per line; the value loses its surrounding
// white space, further fields are ignored and lines without a comma skipped.
#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Helpers {

class PlatformStringHelper {
public:
    // The remote value of a key, or nothing.
    using RemoteReader = std::function<std::optional<std::string>(const std::string& key)>;

    static std::map<std::string, std::string, std::less<>> string_configs;

    static std::string GetPlatformString() { return "GooglePlay"; }
    // "string_platforms/string_" + the lower-cased platform string.
    static std::string ConfigFileName();
    // Loads the packaged file into string_configs, then waits a frame. A
    // missing file leaves the map empty (one log line).
    static engine::Routine StartInitialized();
    // The remote value when it is a non-empty text, else the packaged one,
    // else the empty text.
    static std::string GetString(const std::string& key);

    static void SetRemoteReader(RemoteReader reader);
    static std::map<std::string, std::string, std::less<>> ParseConfigs(std::string_view text);
    // Whether StartInitialized found the file.
    static bool Loaded();
};

} // namespace Corvane::Helpers
