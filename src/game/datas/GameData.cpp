#include "game/datas/GameData.h"

#include "framework/Helpers/CorvaneHelper.h"
#include "game/helpers/DateTicks.h"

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
    if (stored)
        gameData = std::make_unique<GameData>(std::move(*stored));
    else
        ResetGameData();
    return *gameData;
}

void GameData::ResetGameData() { gameData = std::make_unique<GameData>(MakeFresh()); }

void GameData::ForgetLoaded() { gameData.reset(); }

GameData GameData::MakeFresh()
{
    GameData fresh;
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
    ThreePokerClickFlopCount = 2;
    recordStep.clear();
}

void GameData::CheckAdLastTime()
{
    int64_t now = DateTicks::Now();
    if (DateTicks::SameDay(last_video_time, now))
        return;
    last_video_time = now;
    video_count = 0;
}

