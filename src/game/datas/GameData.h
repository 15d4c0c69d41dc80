#pragma once
// The single record of the player and of the game on the table. Every part
// of the game reads and writes its fields directly; it is stored whole at the
// save points.
//
//   GameData& data = GameData::Get();   // loads on first use
//   data.PlayLevel();                    // a new deal
//   data.Save();                         // durable at the store's next flush
#include "engine/store/JsonFields.h"
#include "game/datas/GameEnums.h"
#include "game/datas/JsonOptional.h"
#include "game/datas/MissionData.h"
#include "game/datas/MonthlyActivityData.h"
#include "game/datas/MonthlyActivityRewardData.h"
#include "game/datas/PokerIndex.h"
#include "game/datas/RecordStep.h"
#include "game/datas/SettingData.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameData {
public:
    static constexpr std::string_view fileName = "_SOLITAIRE_GAME_DATA_2";
    // Kept for the record's history; nothing reads them.
    static constexpr int Card_Bg_Won_Count = 10;
    static constexpr int Desktop_Bg_Won_Count = 4;

    // The stored fields, in stored order. Initialisers are the values of a
    // record built from a text that lacks the key; ResetGameData sets the
    // new-player values.
    int score = 0;
    float gameTime = 0;
    int timeReduceScoreCount = 0;
    int gameStepNumber = 0;
    PokerMoveSpeed pokerMoveSpeed = PokerMoveSpeed::Slow;
    GameState gameState = GameState::Send;
    GameType gameType = GameType::Random_Game;
    std::vector<RecordStep> recordStep;
    SettingData _SettingData;
    bool IsRecordStatsData = false;
    // Empty, or exactly 65 entries: 52 cards then 13 stacks.
    std::vector<PokerIndex> poker_index_list;
    int video_count = 0;
    int64_t last_video_time = 0;
    bool isPopRate = false;
    bool isRate = false;
    int WinCount = 0;
    int card_background_index = 0;
    int desktop_background_index = 0;
    int card_front_index = 0;
    Draw_Card_Type currentGameDrawCardType = Draw_Card_Type::One_Card;
    int ThreePokerClickFlopCount = 2;
    int Vegas_Current_Won = 0;
    int Vegas_Cumulative_Score = 0;
    bool is_uploaded_Replay = false;
    int is_tip_help_count = 5;
    bool IsNewPlayer = false;
    int PlayCount = 0;
    bool IsBannerPlayer = false;
    int64_t BannerTicks = 0;
    bool install_player = false;
    bool theme_player = false;
    int record_play_score = 0;
    float record_play_time = std::numeric_limits<float>::max();
    int record_play_step = std::numeric_limits<int>::max();
    std::optional<MonthlyActivityData> monthly_activity_data;
    std::optional<std::vector<MonthlyActivityRewardData>> monthly_activity_reward_datas;
    std::optional<MissionData> mission_data;
    int booster_magic = 0;
    bool booster_magic_initialized = false;
    bool booster_magic_disable = false;

    // The loaded record: read from the store on the first call, a fresh one
    // when nothing (or nothing readable) is stored. Stores nothing itself.
    static GameData& Get();
    // Replaces the loaded record with a new player's record; does not store it.
    static void ResetGameData();
    // Drops the loaded record so the next Get reads the store again (tests,
    // and a store swapped under a running app).
    static void ForgetLoaded();

    // Writes the record into the preference store without flushing it.
    void Save() const;
    // Clears the per-game fields for a new deal; the saved table, counters,
    // balance and settings stay.
    void PlayLevel();
    // Starts a new day of the per-day video counter when the day has changed.
    void CheckAdLastTime();

    // A new player's record, as ResetGameData makes it.
    static GameData MakeFresh();

    // Puts figures that play cannot give (a NaN or negative time, a best of
    // no moves) back to their "none yet" values and holds counts and scores
    // where play cannot overflow them; true when one changed. The loaded record
    // is repaired as it is read.
    bool Repair();
};

ENGINE_JSON_FIELDS(GameData, score, gameTime, timeReduceScoreCount, gameStepNumber, pokerMoveSpeed, gameState, gameType,
                   recordStep, _SettingData, IsRecordStatsData, poker_index_list, video_count, last_video_time,
                   isPopRate, isRate, WinCount, card_background_index, desktop_background_index, card_front_index,
                   currentGameDrawCardType, ThreePokerClickFlopCount, Vegas_Current_Won, Vegas_Cumulative_Score,
                   is_uploaded_Replay, is_tip_help_count, IsNewPlayer, PlayCount, IsBannerPlayer, BannerTicks,
                   install_player, theme_player, record_play_score, record_play_time, record_play_step,
                   monthly_activity_data, monthly_activity_reward_datas, mission_data, booster_magic,
                   booster_magic_initialized, booster_magic_disable)
