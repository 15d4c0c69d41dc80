#include "game/helpers/TableNavigation.h"

#include "game/datas/ChallengeData.h"
#include "game/datas/GameData.h"
#include "game/helpers/DateTicks.h"
#include "game/helpers/TablePopups.h"

void TableNavigation::OpenWinPopup() { TablePopups::Open("{0}/GameWinPopup"); }
void TableNavigation::OpenDailyChallenge() { TablePopups::Open("{0}/Daily_Challenge_Popup"); }
bool TableNavigation::HasShowRate() { return false; }
void TableNavigation::ShowRate() {}
void TableNavigation::MarkChallengeWon()
{
    if (GameData::Get().gameType == GameType::Challenge_Game)
        ChallengeData::Get().RecordWin(DateTicks::Today());
}
