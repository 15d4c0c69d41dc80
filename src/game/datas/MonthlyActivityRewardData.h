#pragma once
// One collected puzzle of a monthly event, kept in the game record.
#include "engine/store/JsonFields.h"

#include <cstdint>
#include <string>

struct MonthlyActivityRewardData {
    // Tick count of the moment the puzzle was collected.
    int64_t play_date = 0;
    std::string identifier;
    // From 1.
    int puzzle_index = 0;
    std::string monthly_style;
    // 0 until UpdateData fills it in.
    int year = 0;

    void UpdateData();

    bool operator==(const MonthlyActivityRewardData&) const = default;
};

ENGINE_JSON_FIELDS(MonthlyActivityRewardData, play_date, identifier, puzzle_index, monthly_style, year)
