#pragma once
// Analytics events and remote settings. Initialized() reads the packaged
// in-app defaults ("remote_config_defaults") and starts the services: the
// event log in the data folder (files/analytics/events.jsonl) and the remote
// configuration from the content server, fetched once per launch. Reads work
// at any time: a remote value when one has been fetched and is not empty,
// else the in-app default; a value that is not a number reads as 0.
#include "game/services/AnalyticsService.h"
#include "game/services/RemoteConfigService.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AnalyticsHelper {
public:
    static inline bool analytics_initialized = false;
    static inline RemoteConfigValues::Map remote_config_defaults;
    // Values set for this run only (a developer's console), read before the remote ones.
    static inline RemoteConfigValues::Map session_values;

    // Starts analytics and remote configuration; returns at once.
    static void Initialized();
    // The same with the given services (tests); `available` is the dependency check's answer.
    static void Initialized(std::unique_ptr<AnalyticsService> analytics, std::unique_ptr<RemoteConfigService> remote,
                            bool available = true);
    // Stops the services' threads; before the engine goes.
    static void Shutdown();

    static std::optional<std::string> GetStringValue(std::string_view key);
    static float GetFloatValue(std::string_view key);
    static int GetIntValue(std::string_view key);
    static std::vector<int> GetIntArrayValue(std::string_view key);

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, long long parameterValue);
    static void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);

    // The service's standard parameter names.
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterLevel = "level";

    static AnalyticsService* Analytics();
};
