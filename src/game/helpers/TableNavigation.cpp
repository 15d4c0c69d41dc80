/*
 * Opens the popups that follow a win, decides when the rating request is due and records a won
 * daily challenge.
 */
#include "game/helpers/TableNavigation.h"

#include "framework/Rates/RateScene.h"
#include "game/datas/ChallengeData.h"
#include "game/datas/GameData.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/helpers/DateTicks.h"
#include "game/helpers/TablePopups.h"

#include <algorithm>

void TableNavigation::OpenWinPopup() { TablePopups::Open("{0}/GameWinPopup"); }
void TableNavigation::OpenDailyChallenge() { TablePopups::Open("{0}/Daily_Challenge_Popup"); }
bool TableNavigation::HasShowRate()
{
    const GameData& game = GameData::Get();
    if (game.isPopRate)
        return false;
    std::vector<int> levels = AnalyticsHelper::GetIntArrayValue("rateLevels");
    // The count must match exactly: with 5 and 20 in the list, the request is due at 5 wins and
    // not at 6.
    return std::find(levels.begin(), levels.end(), game.WinCount) != levels.end();
}

void TableNavigation::ShowRate()
{
    Corvane::Rates::RateScene::Show([] {
        GameData& game = GameData::Get();
        // Saved at once, so HasShowRate stays false after a restart too.
        game.isPopRate = true;
        game.Save();
    });
}
void TableNavigation::MarkChallengeWon()
{
    if (GameData::Get().gameType == GameType::Challenge_Game)
        ChallengeData::Get().RecordWin(DateTicks::Today());
}
