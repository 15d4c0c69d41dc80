#include "game/helpers/TableNavigation.h"

#include "game/helpers/TablePopups.h"

void TableNavigation::OpenWinPopup() { TablePopups::Open("{0}/GameWinPopup"); }
// The daily calendar is a screen of its own; until its template exists this opens nothing.
void TableNavigation::OpenDailyChallenge() { TablePopups::Open("{0}/Daily_Challenge_Popup"); }
bool TableNavigation::HasShowRate() { return false; }
void TableNavigation::ShowRate() {}
void TableNavigation::MarkChallengeWon() {}
