#pragma once
// One calendar day whose challenge was started: its deal, fixed at the first
// start, and whether it was won (2 on the day itself, 1 on a later day).
#include "engine/store/JsonFields.h"

#include <cstdint>
#include <vector>

struct ChallengeDayData {
    int64_t datetime = 0;
    int solved_Level = 0;
    std::vector<int> level_data;

    bool operator==(const ChallengeDayData&) const = default;
};

ENGINE_JSON_FIELDS(ChallengeDayData, datetime, solved_Level, level_data)
