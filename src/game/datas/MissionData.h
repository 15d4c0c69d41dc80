#pragma once
// Kept in the game record and carried along; nothing reads it.
#include "engine/store/JsonFields.h"

#include <cstdint>

struct MissionData {
    int64_t expired_time = 0;
    int mission_number = 0;
    int mission_index = 0;
    bool mission_completed = false;

    bool operator==(const MissionData&) const = default;
};

ENGINE_JSON_FIELDS(MissionData, expired_time, mission_number, mission_index, mission_completed)
