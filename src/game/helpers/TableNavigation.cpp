#include "game/helpers/TableNavigation.h"

#include "game/datas/GameData.h"

void TableNavigation::OpenWinPopup() {}
void TableNavigation::OpenDailyChallenge() {}
bool TableNavigation::HasShowRate() { return false; }
void TableNavigation::ShowRate() {}
void TableNavigation::MarkChallengeWon() {}
