#pragma once
// What the table opens after a win, and the daily challenge mark. The
// rating request comes at the remote list's win counts until the player
// gives five stars.
class TableNavigation {
public:
    static void OpenWinPopup();
    static void OpenDailyChallenge();
    static bool HasShowRate();
    static void ShowRate();
    static void MarkChallengeWon();
};
