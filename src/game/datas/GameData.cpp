/*
 * Holds the one loaded game record and the operations that reset, repair and store it. Get reads
 * the store once, passes a stored record through Repair, or makes a fresh one, and returns the
 * same object from then on. Changes, repairs included, stay in memory until Save hands the record
 * to the store.
 */
#include "game/datas/GameData.h"

#include "framework/Helpers/CorvaneHelper.h"
#include "game/datas/StoredFigures.h"
#include "game/helpers/DateTicks.h"

#include "engine/core/Log.h"

#include <cmath>
#include <memory>

namespace {
std::unique_ptr<GameData> gameData;
} // namespace

GameData& GameData::Get()
{
    if (gameData)
        return *gameData;
    // Read over the constructor values, so an older record that lacks the
    // new-player keys reads them as false: that player is not new.
    std::optional<GameData> stored = Corvane::Helpers::CorvaneHelper::GetData<GameData>(fileName);
    if (stored) {
        gameData = std::make_unique<GameData>(std::move(*stored));
        if (gameData->Repair())
            engine::LogWarning("the stored game record held impossible figures; they were reset");
    } else {
        ResetGameData();
    }
    return *gameData;
}

// The old object is destroyed, so references taken from Get before this call dangle.
void GameData::ResetGameData() { gameData = std::make_unique<GameData>(MakeFresh()); }

void GameData::ForgetLoaded() { gameData.reset(); }

GameData GameData::MakeFresh()
{
    GameData fresh;
    // These flags default to false in the class and must be set here, or a fresh record would look
    // like an existing player's.
    fresh.IsNewPlayer = true;
    fresh.IsBannerPlayer = true;
    fresh.install_player = true;
    fresh.theme_player = true;
    fresh.BannerTicks = DateTicks::Today();
    return fresh;
}

void GameData::Save() const { Corvane::Helpers::CorvaneHelper::SetData(fileName, *this); }

void GameData::PlayLevel()
{
    score = 0;
    gameTime = 0;
    timeReduceScoreCount = 0;
    gameStepNumber = 0;
    Vegas_Current_Won = 0;
    IsRecordStatsData = false;
    gameState = GameState::Send;
    // Back to the field's initial value. Vegas_Cumulative_Score is not touched, so it carries on
    // from deal to deal.
    ThreePokerClickFlopCount = 2;
    recordStep.clear();
}

void GameData::CheckAdLastTime()
{
    int64_t now = DateTicks::Now();
    // Any different day resets the counter, an earlier one after a clock change included. The time
    // is stamped only on a reset, so it marks the day's first check, not the latest one.
    if (DateTicks::SameDay(last_video_time, now))
        return;
    last_video_time = now;
    video_count = 0;
}

bool GameData::Repair()
{
    using StoredFigures::Hold;
    using StoredFigures::kMaxCount;
    using StoredFigures::kMaxScore;
    // Results are joined with |= because it evaluates every call; || would skip the remaining
    // checks after the first change.
    bool changed = StoredFigures::HoldTime(gameTime);
    changed |= Hold(gameTime, 0.0f, StoredFigures::kMaxGameSeconds);
    // Written as a negation because NaN compares false with everything, so `<= 0` would let it
    // through. The largest value stands for no best yet, so any real time is below it.
    if (!(record_play_time > 0)) { // NaN too
        record_play_time = std::numeric_limits<float>::max();
        changed = true;
    }
    if (record_play_step <= 0) {
        record_play_step = std::numeric_limits<int>::max();
        changed = true;
    }
    // The best score cannot go below 0, although the running score further down may.
    changed |= Hold(record_play_score, 0, kMaxScore);
    // Figures that play adds to: held where one more step, game or score cannot overflow.
    changed |= Hold(score, -kMaxScore, kMaxScore);
    changed |= Hold(timeReduceScoreCount, 0, kMaxCount);
    changed |= Hold(gameStepNumber, 0, kMaxCount);
    changed |= Hold(video_count, 0, kMaxCount);
    changed |= Hold(WinCount, 0, kMaxCount);
    changed |= Hold(PlayCount, 0, kMaxCount);
    // From here on the lower limit is negative, so values below zero are kept, unlike the plain
    // counts above.
    changed |= Hold(ThreePokerClickFlopCount, -kMaxCount, kMaxCount);
    changed |= Hold(Vegas_Current_Won, -kMaxCount, kMaxCount);
    changed |= Hold(Vegas_Cumulative_Score, -kMaxCount, kMaxCount);
    changed |= Hold(is_tip_help_count, -kMaxCount, kMaxCount);
    changed |= Hold(booster_magic, -kMaxCount, kMaxCount);
    return changed;
}
