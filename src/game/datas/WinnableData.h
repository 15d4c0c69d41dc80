#pragma once
// The player's choices about the lost-game notice and the newest position of
// the game on the table that the solver proved winnable. A record of its own,
// so that the game record keeps its stored form.
//
//   WinnableData& data = WinnableData::Get();   // loads on first use
//   data.isWinnableMark = true;
//   data.Save();                               // durable at the store's next flush
#include "engine/store/JsonFields.h"
#include "game/datas/JsonOptional.h"
#include "game/datas/WinnablePosition.h"

#include <optional>
#include <string_view>

class WinnableData {
public:
    static constexpr std::string_view fileName = "_SOLITAIRE_WINNABLE_DATA";

    bool isLostGameNotice = true;
    bool isWinnableMark = false;
    std::optional<WinnablePosition> last_winnable_position;

    static WinnableData& Get();
    static void ForgetLoaded();
    void Save() const;
};

ENGINE_JSON_FIELDS(WinnableData, isLostGameNotice, isWinnableMark, last_winnable_position)
