#include "game/helpers/AnalyticsHelper.h"

#include "engine/core/Log.h"

void AnalyticsHelper::LogEvent(const std::string& name) { engine::Log("[Analytics] ", name); }

void AnalyticsHelper::LogEvent(const std::string& name, long long value) { engine::Log("[Analytics] ", name, " ", value); }
