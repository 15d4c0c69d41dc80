/*
 * Holds the player's switches and draw mode as one value, with the defaults of a fresh record. The
 * field list at the end names what is stored, so a new setting belongs there too.
 */
#pragma once
// The player's settings, nested in the game record.
#include "engine/store/JsonFields.h"
#include "game/datas/GameEnums.h"

struct SettingData {
    bool isRightHand = true;
    bool isTipInformation = true;
    bool isSound = true;
    bool isAutoHint = true;
    bool isCelebrateAnimation = true;
    bool SkipCelebrateAnimation = false;
    bool isNotification = true;
    Draw_Card_Type _DrawCardType = Draw_Card_Type::One_Card;

    bool operator==(const SettingData&) const = default;
};

ENGINE_JSON_FIELDS(SettingData, isRightHand, isTipInformation, isSound, isAutoHint, isCelebrateAnimation,
                   SkipCelebrateAnimation, isNotification, _DrawCardType)
