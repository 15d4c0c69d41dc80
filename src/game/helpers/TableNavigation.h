#pragma once
// What the table opens after a win, and the daily challenge mark. The
// calendar and the rating request are screens of their own; until they exist
// these open nothing.
class TableNavigation {
public:
    static void OpenWinPopup();
    static void OpenDailyChallenge();
    static bool HasShowRate();
    static void ShowRate();
    static void MarkChallengeWon();
};
