#pragma once
// The player's lifetime statistics: one-card, three-card and Vegas games.
// The table enters a game when it is won and when it is left unfinished for a
// new deal; the statistics screen shows and clears them.
//
//   StatisticsData& stats = StatisticsData::Get();
//   stats.EnterWin(GameData::Get());   // after the win's time bonus
//   stats.Save();                       // durable at once
#include "engine/store/JsonFields.h"
#include "game/datas/GameEnums.h"
#include "game/datas/NormalStats.h"
#include "game/datas/VegasStats.h"

#include <optional>
#include <string>
#include <string_view>

class GameData;

class StatisticsData {
public:
    static constexpr std::string_view STATS_DTAT_FILE_NAME = "_SOLITAIRE_STATS_DTAT_FILE_NAME_2";

    NormalStats _OneCardStats;
    NormalStats _ThreeCardStats;
    VegasStats _VegasModeStats;

    // The loaded record: read on the first call, an empty one when nothing
    // (or nothing readable) is stored. Stores nothing itself.
    static StatisticsData& Get();
    // Replaces the loaded record with an empty one; does not store it.
    static void Clear();
    static void ForgetLoaded();

    // Writes the record and flushes the store.
    void Save() const;

    // The group of a draw mode.
    NormalStats& StatsOf(Draw_Card_Type drawType);

    // A won game of a standard kind: the counters, the time and the bests.
    static void RecordNormalStats(NormalStats& _stats, const GameData& game);
    // A Vegas game entered, won or not.
    static void RecordVegasStats(VegasStats& _stats, bool is_win, const GameData& game);

    // Enters a won game by its kind (a challenge game enters nothing) and marks
    // it entered.
    void EnterWin(GameData& game);
    // Enters a game left for a new deal, when it had a move and was not entered.
    void EnterLeftGame(const GameData& game);

    // Brings every figure into the range play can give it (no negative
    // counts, no more wins than games, finite times); true when one changed.
    // The loaded record is repaired as it is read.
    bool Repair();
};

ENGINE_JSON_FIELDS(StatisticsData, _OneCardStats, _ThreeCardStats, _VegasModeStats)
