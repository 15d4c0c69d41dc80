#pragma once
// The player's progress in the current monthly event, kept in the game record.
#include "engine/store/JsonFields.h"

#include <cstdint>
#include <string>
#include <vector>

struct MonthlyActivityData {
    std::string identifier;
    // Tick count of the event's end.
    int64_t expired_time = 0;
    // Piece numbers (from 1) of the current puzzle already won.
    std::vector<int> level_completed;
    int puzzle_index = 0;
    // Piece being played as a monthly game; 0 or less when none.
    int play_level = -1;
    // Piece whose win is not yet entered into level_completed; 0 or less when none.
    int remain_level = 0;

    bool operator==(const MonthlyActivityData&) const = default;
};

ENGINE_JSON_FIELDS(MonthlyActivityData, identifier, expired_time, level_completed, puzzle_index, play_level,
                   remain_level)
