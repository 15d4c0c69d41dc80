// The end of a game: the automatic-finish test, the win test, the win with
// its time bonus and statistics, and the useful-move test after each draw.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceServices.h"
#include "framework/Helpers/PlatformHelper.h"
#include "game/ads/MyAdHelper.h"
#include "game/boards/CelebrateAnimationControl.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/boards/TipInformationManage.h"
#include "game/datas/GameData.h"
#include "game/datas/StatisticsData.h"
#include "game/helpers/GameText.h"
#include "game/helpers/TableNavigation.h"
#include "game/rules/KlondikeScoring.h"
#include "game/scenes/GameControl.h"

// Tests whether the game can finish itself or is won, and carries a win from the score to the next
// screen. Both tests read model_ and not the card objects, so cards still in flight don't matter;
// the first looks at the tableau alone, where an empty pile passes. GameWin settles score and
// statistics, then starts the celebration, whose end calls CelebrateAnimationComplete to choose
// what opens. BaseBackPress stands apart and answers the back press.
bool GameControl::JudgeCanAutoWin() const
{
    for (int pile = KlondikeStacks::kFirstTableau; pile < KlondikeStacks::kCount; ++pile)
        for (const GameCard& card : model_.stacks[pile])
            if (!card.faceUp)
                return false;
    return true;
}

bool GameControl::JudgeGameWin() const { return model_.IsWon(); }

void GameControl::RecordChallengeStats() { TableNavigation::MarkChallengeWon(); }

void GameControl::GameWin(bool isNormalWin)
{
    GameData& game = GameData::Get();
    game.gameState = GameState::Celebrate;
    bottom_pannel_visable = false;
    bottom_pannel_running = true;
    SetUpdateInterval(0); // the slide needs every frame
    if (Auto_Win_Button)
        Auto_Win_Button->SetActive(false);
    // The bonus goes in before EnterWin is given the game, so the statistics come after it.
    AddScore(KlondikeScoring::TimeBonus(KlondikeScoring::ScoringOf(game.gameType), game.gameTime));
    StatisticsData& stats = StatisticsData::Get();
    stats.EnterWin(game);
    stats.Save();
    // With isNormalWin false the win stops here: bonus and statistics are done, but no celebration
    // is started.
    if (!isNormalWin)
        return;
    StartRoutine([](GameControl* self) -> engine::Routine {
        co_await engine::WaitForSeconds(0.2);
        if (GameData::Get()._SettingData.SkipCelebrateAnimation)
            self->CelebrateAnimationComplete();
        else
            CelebrateAnimationControl().Play([self] { self->CelebrateAnimationComplete(); });
    }(this));
}

void GameControl::CelebrateAnimationComplete()
{
    GameData& game = GameData::Get();
    game.gameState = GameState::Celebrate_Finish;
    ++game.WinCount;
    bool rate = TableNavigation::HasShowRate();
    if (game.gameType != GameType::Challenge_Game) {
        if (rate) {
            TableNavigation::OpenWinPopup();
            TableNavigation::ShowRate();
        } else {
            // The popup opens from the ad's callback. This branch runs only without the rating
            // prompt, so the two don't meet.
            MyAdHelper::ShowInterstitialAd([] { TableNavigation::OpenWinPopup(); });
        }
    } else {
        TableNavigation::OpenDailyChallenge();
        if (rate)
            TableNavigation::ShowRate();
    }
}

namespace {
// The question outlives the table screen that asked it (a turn of the device replaces the screen).
bool quitDialogOpen = false;
} // namespace

bool GameControl::BaseBackPress()
{
    // A card held by keyboard is let go first; it takes another back press to reach the quit
    // question.
    if (CancelKeyboardPickUp())
        return true;
    auto* device = engine::Current().device;
    if (!device || quitDialogOpen)
        return true;
    // Set before the alert goes up, so an answer arriving inside the call isn't overwritten. The
    // callback captures nothing and so doesn't depend on the screen that asked.
    quitDialogOpen = true;
    device->ShowAlert(
        GameText::Get("Localization.json", "QuitGameTitle"), GameText::Get("Localization.json", "QuitGameMessage"),
        GameText::Get("Localization.json", "Btn_Ok"), GameText::Get("Localization.json", "Btn_Cancel"), [](bool ok) {
            quitDialogOpen = false;
            if (ok)
                Corvane::Helpers::PlatformHelper::OnApplicationQuit();
        });
    return true;
}
