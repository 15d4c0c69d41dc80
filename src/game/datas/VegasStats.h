#pragma once
// Lifetime statistics of Vegas games, both draw modes together.
#include "engine/store/JsonFields.h"

struct VegasStats {
    int VictoryGameCount = 0;
    int GameCount = 0;
    // Sum of the dollars won back in every Vegas game entered.
    int TotalMoneyWonBack = 0;
    // Highest running balance seen when a Vegas game was entered.
    int VegasCumulativeHighestScore = 0;

    bool operator==(const VegasStats&) const = default;
};

ENGINE_JSON_FIELDS(VegasStats, VictoryGameCount, GameCount, TotalMoneyWonBack, VegasCumulativeHighestScore)
