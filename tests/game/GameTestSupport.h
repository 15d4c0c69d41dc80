/*
 * Installs an in-memory store and a fixed clock as the services, and collects log lines for the
 * tests to count. The constructor and destructor both drop the four loaded records, since these
 * outlive a single test object and would carry one test's state into the next.
 */
#pragma once
// Shared set-up of the game tests: an in-memory preference store, a fixed
// device clock, and the loaded records dropped before and after each test.
#include "doubles/MemoryPrefsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceClock.h"
#include "game/datas/ChallengeData.h"
#include "game/datas/GameData.h"
#include "game/datas/StatisticsData.h"
#include "game/datas/WinnableData.h"
#include "game/helpers/DateTicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GameServicesTest : public ::testing::Test {
protected:
    GameServicesTest()
    {
        // The time source stays at 0.0, so the clock stands still and tests can compare exact
        // ticks.
        clock.Fix(DateTicks::FromDate(2024, 3, 20, 10, 30), [] { return 0.0; });
        services.prefs = &store;
        services.clock = &clock;
        engine::SetLogToStderr(false);
        listener =
            engine::AddLogListener([this](engine::LogKind, const std::string& line) { logLines.push_back(line); });
        GameData::ForgetLoaded();
        StatisticsData::ForgetLoaded();
        ChallengeData::ForgetLoaded();
        WinnableData::ForgetLoaded();
    }
    ~GameServicesTest() override
    {
        GameData::ForgetLoaded();
        StatisticsData::ForgetLoaded();
        ChallengeData::ForgetLoaded();
        WinnableData::ForgetLoaded();
        // The listener writes to logLines through this, so it is removed before the members are
        // destroyed.
        engine::RemoveLogListener(listener);
        engine::SetLogToStderr(true);
    }

    // Counts lines, not occurrences: a line holding the text twice adds one.
    int LogLinesContaining(const std::string& part) const
    {
        int count = 0;
        for (const std::string& line : logLines)
            count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    engine::MemoryPrefsStore store;
    engine::DeviceClock clock;
    engine::Services services;
    engine::ServicesScope scope{services};
    std::vector<std::string> logLines;
    int listener = 0;
};
