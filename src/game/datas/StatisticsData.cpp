/*
 * Loads the one statistics record on demand, adds won and abandoned games to it, and writes it
 * back on Save. EnterWin and EnterLeftGame choose the group by game type and share the
 * IsRecordStatsData flag: a win sets it, and a game carrying it is skipped when left. Changes stay
 * in memory until Save runs.
 */
#include "game/datas/StatisticsData.h"

#include "framework/Helpers/CorvaneHelper.h"
#include "game/datas/GameData.h"
#include "game/datas/StoredFigures.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
std::unique_ptr<StatisticsData> _StatisticsData;
} // namespace

// Clear and ForgetLoaded destroy the object behind this reference, so it must not be kept across
// either call.
StatisticsData& StatisticsData::Get()
{
    if (_StatisticsData)
        return *_StatisticsData;
    std::optional<StatisticsData> stored =
        Corvane::Helpers::CorvaneHelper::GetData<StatisticsData>(STATS_DTAT_FILE_NAME);
    _StatisticsData = std::make_unique<StatisticsData>(stored.value_or(StatisticsData{}));
    // Repaired figures stay in memory; they reach the store only with a later Save.
    if (_StatisticsData->Repair())
        engine::LogWarning("the stored statistics held impossible figures; they were brought into range");
    return *_StatisticsData;
}

void StatisticsData::Clear() { _StatisticsData = std::make_unique<StatisticsData>(); }

void StatisticsData::ForgetLoaded() { _StatisticsData.reset(); }

void StatisticsData::Save() const
{
    Corvane::Helpers::CorvaneHelper::SetData(STATS_DTAT_FILE_NAME, *this);
    Corvane::Helpers::CorvaneHelper::SaveData();
}

NormalStats& StatisticsData::StatsOf(Draw_Card_Type drawType)
{
    switch (drawType) {
    case Draw_Card_Type::One_Card:
        return _OneCardStats;
    case Draw_Card_Type::Three_Card:
        return _ThreeCardStats;
    }
    return _OneCardStats;
}

void StatisticsData::RecordNormalStats(NormalStats& _stats, const GameData& game)
{
    _stats.VictoryGameCount += 1;
    _stats.GameCount += 1;
    _stats.TotalTime += game.gameTime;
    if (game.score > _stats.BestScore)
        _stats.BestScore = game.score;
    // Zero has to be tested apart, since no step count is below it: from 0, a win in 120 steps
    // gives 120, one in 95 then gives 95, and one in 130 changes nothing.
    if (_stats.LeastStepCount == 0 || game.gameStepNumber < _stats.LeastStepCount)
        _stats.LeastStepCount = game.gameStepNumber;
    if (_stats.BestGameTime == 0 || game.gameTime < _stats.BestGameTime)
        _stats.BestGameTime = game.gameTime;
}

void StatisticsData::RecordVegasStats(VegasStats& _stats, bool is_win, const GameData& game)
{
    _stats.GameCount += 1;
    if (is_win)
        _stats.VictoryGameCount += 1;
    _stats.TotalMoneyWonBack += game.Vegas_Current_Won;
    if (game.Vegas_Cumulative_Score > _stats.VegasCumulativeHighestScore)
        _stats.VegasCumulativeHighestScore = game.Vegas_Cumulative_Score;
}

void StatisticsData::EnterWin(GameData& game)
{
    switch (game.gameType) {
    case GameType::Random_Game:
    case GameType::Winning_Game:
    case GameType::Monthly_Game:
        RecordNormalStats(StatsOf(game.currentGameDrawCardType), game);
        break;
    case GameType::Vegas_Game:
        RecordVegasStats(_VegasModeStats, true, game);
        break;
    case GameType::Challenge_Game:
        break;
    }
    game.IsRecordStatsData = true;
}

void StatisticsData::EnterLeftGame(const GameData& game)
{
    // An entered win has already added its time and its game, so adding it here would count it
    // twice.
    if (game.gameStepNumber <= 0 || game.IsRecordStatsData)
        return;
    switch (game.gameType) {
    case GameType::Random_Game:
    case GameType::Winning_Game: {
        NormalStats& group = StatsOf(game.currentGameDrawCardType);
        // Only time and games grow here; the bests come from wins alone.
        group.TotalTime += game.gameTime;
        group.GameCount += 1;
        break;
    }
    case GameType::Vegas_Game:
        RecordVegasStats(_VegasModeStats, false, game);
        break;
    case GameType::Challenge_Game:
    // A monthly game counts when won, through EnterWin, but adds nothing when left.
    case GameType::Monthly_Game:
        break;
    }
}

namespace {

using StoredFigures::Hold;
using StoredFigures::HoldTime;
using StoredFigures::kMaxCount;
using StoredFigures::kMaxScore;

bool Repair(NormalStats& s)
{
    // The game count is held first because it is the upper limit for wins: stored counts of -3
    // games and 5 wins become 0 and 0. The |= form runs every check even after one has reported a
    // change.
    bool changed = Hold(s.GameCount, 0, kMaxCount);
    changed |= Hold(s.VictoryGameCount, 0, s.GameCount);
    changed |= Hold(s.BestScore, 0, kMaxScore);
    changed |= Hold(s.LeastStepCount, 0, kMaxCount);
    changed |= HoldTime(s.TotalTime);
    // An impossible best time becomes 0, which reads as no win yet, so the next win sets it
    // afresh.
    changed |= HoldTime(s.BestGameTime);
    return changed;
}

bool Repair(VegasStats& s)
{
    bool changed = Hold(s.GameCount, 0, kMaxCount);
    changed |= Hold(s.VictoryGameCount, 0, s.GameCount);
    changed |= Hold(s.TotalMoneyWonBack, -kMaxCount, kMaxCount);
    changed |= Hold(s.VegasCumulativeHighestScore, -kMaxCount, kMaxCount);
    return changed;
}

} // namespace

bool StatisticsData::Repair()
{
    // The :: is needed because the member Repair hides the free functions of that name.
    bool changed = ::Repair(_OneCardStats);
    changed |= ::Repair(_ThreeCardStats);
    changed |= ::Repair(_VegasModeStats);
    return changed;
}
