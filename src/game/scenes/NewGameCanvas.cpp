/*
 * Turns each choice in the new-game menu into a call on the table or another popup. The random,
 * winnable and Vegas buttons share StartChosenGame, which asks MonthlyActivityHelper first; a
 * restart goes straight to the table. Starting or restarting a game closes every popup, while
 * Click_Exit closes only this one.
 */
#include "game/scenes/NewGameCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "game/datas/GameData.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/MonthlyActivityHelper.h"
#include "game/helpers/SolutionHelper.h"
#include "game/helpers/TablePopups.h"
#include "game/scenes/GameControl.h"

#include <memory>

using Corvane::ScenesManager::MySceneManager;

void NewGameCanvas::Load(engine::TemplateContext& c)
{
    c.RefComponent("restartGame_Btn", restartGame_Btn);
    c.RefComponent("winningGame_Btn", winningGame_Btn);
    clicks_.Load(c);
}

void NewGameCanvas::BaseStart()
{
    // A Vegas deal played again would be a second try at the same stake.
    if (restartGame_Btn)
        restartGame_Btn->SetInteractable(GameData::Get().gameType != GameType::Vegas_Game);
    // Without a stored solution to deal from, the winnable choice is hidden, not just disabled.
    if (winningGame_Btn)
        winningGame_Btn->gameObject()->SetActive(SolutionHelper::HasSolution());
    clicks_.Bind<NewGameCanvas>(gameObject(), this,
                                {{"Random_Game_Btn_Click", &NewGameCanvas::Random_Game_Btn_Click},
                                 {"Winning_Game_Btn_Click", &NewGameCanvas::Winning_Game_Btn_Click},
                                 {"Vegas_Game_Btn_Click", &NewGameCanvas::Vegas_Game_Btn_Click},
                                 {"Btn_Restart_Game_Click", &NewGameCanvas::Btn_Restart_Game_Click},
                                 {"Challenge_Game_Btn_Click", &NewGameCanvas::Challenge_Game_Btn_Click},
                                 {"Theme_Btn_Click", &NewGameCanvas::Theme_Btn_Click},
                                 {"Click_Exit", &NewGameCanvas::Click_Exit}});
    MonthlyActivityHelper::StartWithNewGameScene(this);
}

// The game starts inside the callback: if TryNewLevel does not run it, no cards are dealt and the
// menu stays open.
void NewGameCanvas::StartChosenGame(GameType type)
{
    PlayButtonSound();
    // Only the type is captured, by value, and the table is looked up when the callback runs, so
    // it depends neither on this menu nor on a table pointer taken earlier. With no table, the
    // popups are still closed.
    MonthlyActivityHelper::TryNewLevel(false, [type] {
        if (GameControl* table = GameControl::Get())
            table->NewGame(false, type);
        MySceneManager::Get().CloseAll(std::make_shared<Corvane::ScenesManager::SlideEffect>());
    });
}

void NewGameCanvas::Random_Game_Btn_Click() { StartChosenGame(GameType::Random_Game); }
void NewGameCanvas::Winning_Game_Btn_Click() { StartChosenGame(GameType::Winning_Game); }
void NewGameCanvas::Vegas_Game_Btn_Click() { StartChosenGame(GameType::Vegas_Game); }

// Passes the current game type along, so a replay stays in the same mode. The true flag marks the
// restart; StartChosenGame passes false.
void NewGameCanvas::Btn_Restart_Game_Click()
{
    PlayButtonSound();
    if (GameControl* table = GameControl::Get())
        table->NewGame(true, GameData::Get().gameType);
    MySceneManager::Get().CloseAll(std::make_shared<Corvane::ScenesManager::SlideEffect>());
}

// The calendar opens without closing this menu, and so do the statistics below.
void NewGameCanvas::Challenge_Game_Btn_Click() { TablePopups::Open("{0}/Daily_Challenge_Popup"); }

void NewGameCanvas::Theme_Btn_Click() { TablePopups::Open("{0}/StatisticsPopup"); }

void NewGameCanvas::Click_Exit()
{
    MySceneManager::Get().Close(std::make_shared<Corvane::ScenesManager::SlideEffect>());
}
