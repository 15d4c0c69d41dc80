#pragma once
// The monthly event's hooks into the table. Without an event running, a saved
// monthly game has nothing to settle.
#include <functional>

class MonthlyActivityHelper {
public:
    static void StartWithGameControl();
    // Credits a won level; runs `action` at once when there is nothing to credit.
    static void LevelCompleted(std::function<void()> action);
};
