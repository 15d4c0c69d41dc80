#pragma once
// Lifetime statistics of one draw mode.
#include "engine/store/JsonFields.h"

struct NormalStats {
    double TotalTime = 0;
    int VictoryGameCount = 0;
    int GameCount = 0;
    int BestScore = 0;
    // 0 = no won game yet.
    int LeastStepCount = 0;
    // 0 = no won game yet.
    float BestGameTime = 0;

    bool operator==(const NormalStats&) const = default;
};

ENGINE_JSON_FIELDS(NormalStats, TotalTime, VictoryGameCount, GameCount, BestScore, LeastStepCount, BestGameTime)

// Named kinds of the same statistics; the statistics record holds neither.
struct RandomStats : NormalStats {};
struct WinningStats : NormalStats {};
