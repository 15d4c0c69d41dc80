/*
 * Shows the figures of a won game and leads on to the next one. BaseStart first settles the bests
 * through UpdateBests, then fills the texts and marks, binds the buttons and starts the monthly
 * and dirt helpers. UpdateBests works on GameData alone and touches no widget. The widgets that
 * Load looks up may be missing from a template, so each is tested for null before use.
 */
#include "game/scenes/GameWinPop.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Text.h"
#include "framework/Localization/LocalizationText.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "game/datas/GameData.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/DirtHelper.h"
#include "game/helpers/GameHelper.h"
#include "game/helpers/MonthlyActivityHelper.h"
#include "game/helpers/NumberTexts.h"
#include "game/helpers/TablePopups.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

void Show(engine::GameObject* mark, bool shown)
{
    if (mark)
        mark->SetActive(shown);
}

void Put(engine::Text* text, const std::string& value)
{
    if (text)
        text->SetText(value);
}

} // namespace

void GameWinPop::Load(engine::TemplateContext& c)
{
    c.RefComponent("time_text", time_text);
    c.RefComponent("time_number_text", time_number_text);
    c.RefComponent("step_text", step_text);
    c.RefComponent("step_number_text", step_number_text);
    c.RefComponent("score_text", score_text);
    c.RefObject("best_play_time", best_play_time);
    c.RefObject("best_play_step", best_play_step);
    c.RefObject("best_play_score", best_play_score);
    clicks_.Load(c);
}

// Each figure is compared before its best is overwritten; the other way round, no mark could ever
// appear. The comparisons are strict, so a tie earns none: with a best of 120 steps, 110 is marked
// and stored, while another 120 changes nothing.
GameWinPop::BestMarks GameWinPop::UpdateBests(GameData& game)
{
    BestMarks marks;
    if (game.gameType == GameType::Vegas_Game)
        return marks;
    marks.time = game.gameTime < game.record_play_time;
    game.record_play_time = std::min(game.record_play_time, game.gameTime);
    marks.step = game.gameStepNumber < game.record_play_step;
    game.record_play_step = std::min(game.record_play_step, game.gameStepNumber);
    marks.score = game.score > game.record_play_score;
    game.record_play_score = std::max(game.record_play_score, game.score);
    return marks;
}

void GameWinPop::BaseStart()
{
    GameData& game = GameData::Get();
    // Run once per opening: a second call for the same game would find its figures equal to the
    // bests and clear the marks.
    BestMarks marks = UpdateBests(game);
    // Vegas shows the running dollar balance, not this game's score.
    Put(score_text, game.gameType == GameType::Vegas_Game ? NumberTexts::Dollars(game.Vegas_Cumulative_Score)
                                                          : std::to_string(game.score));
    Show(best_play_time, marks.time);
    Show(best_play_step, marks.step);
    Show(best_play_score, marks.score);
    if (time_text)
        time_text->SetText({""});
    if (step_text)
        step_text->SetText({""});
    Put(time_number_text, GameHelper::FloatToTimeStringNotHour(game.gameTime));
    Put(step_number_text, std::to_string(game.gameStepNumber));
    IsLockScene = true;
    // The names on the left must match those the template's clicks use.
    clicks_.Bind<GameWinPop>(
        gameObject(), this,
        {{"Newgame_Btn_Click", &GameWinPop::Newgame_Btn_Click}, {"Close_Btn_Click", &GameWinPop::Close_Btn_Click}});
    MonthlyActivityHelper::StartWithGameWinPopup(this);
    DirtHelper::PlayLevelResult();
}

void GameWinPop::Newgame_Btn_Click()
{
    PlayButtonSound();
    // The menu opens from the callback, so LevelCompleted decides when it appears.
    MonthlyActivityHelper::LevelCompleted([] { TablePopups::Open("{0}/NewGamePopup"); });
}

void GameWinPop::Close_Btn_Click()
{
    Corvane::ScenesManager::MySceneManager::Get().Close(std::make_shared<Corvane::ScenesManager::SlideEffect>());
}
