#pragma once
// Analytics events and remote settings. Until the analytics service is
// connected, events go to the developer log under the "[Analytics]" tag and
// the remote settings come from "remote_config.json" in the app's data
// folder (a JSON object of name -> value), read when the service starts.
// A missing setting reads as 0 or an empty text.
#include <optional>
#include <string>
#include <string_view>

class AnalyticsHelper {
public:
    // Starts analytics and remote configuration; returns at once.
    static void Initialized();
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, long long value);
    static void LogEvent(const std::string& name, const std::string& parameter, long long value);

    static int GetIntValue(std::string_view key);
    static double GetFloatValue(std::string_view key);
    static std::optional<std::string> GetStringValue(std::string_view key);
    // Replaces the remote settings (tests, the debug console).
    static void SetRemoteConfig(std::string_view json);
};
