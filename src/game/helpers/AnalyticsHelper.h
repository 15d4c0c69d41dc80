#pragma once
// Analytics events. Until the analytics service is connected they go to the
// developer log under the "[Analytics]" tag.
#include <string>

class AnalyticsHelper {
public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, long long value);
};
