#pragma once
// What the game asks of an analytics service: collection on or off, and
// events with named whole-number parameters. The project's stand-in is
// EventLogSink; a real service goes behind the same interface.
#include <string>
#include <utility>
#include <vector>

struct AnalyticsParameter {
    std::string name;
    long long value = 0;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    // Called on the main thread; must return at once.
    virtual void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) = 0;
};
