#pragma once
// What the table opens after a win, and the daily challenge mark. The
// rating request is a screen of its own; until it exists it opens nothing.
class TableNavigation {
public:
    static void OpenWinPopup();
    static void OpenDailyChallenge();
    static bool HasShowRate();
    static void ShowRate();
    static void MarkChallengeWon();
};
