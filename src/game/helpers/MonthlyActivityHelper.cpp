#include "game/helpers/MonthlyActivityHelper.h"

void MonthlyActivityHelper::StartWithGameControl() {}

void MonthlyActivityHelper::LevelCompleted(std::function<void()> action)
{
    if (action)
        action();
}
