/*
 * Writes the score, the moves and the time from GameData into three labels, each of which may be
 * absent. The score is pushed through a subscription to the table given to Follow, the moves are
 * rewritten when SetGameStep counts one, and the time is rewritten when UpdateGameTimeUI is called
 * and its text differs.
 */
#include "game/boards/TipInformationManage.h"

#include "engine/template/TemplateContext.h"
#include "engine/ui/Text.h"
#include "game/datas/GameData.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/helpers/GameHelper.h"
#include "game/helpers/GameText.h"
#include "game/scenes/GameControl.h"

#include <cstdlib>

void TipInformationManage::Load(engine::TemplateContext& c)
{
    c.RefComponent("time_text", time_text);
    c.RefComponent("score_text", score_text);
    c.RefComponent("step_text", step_text);
    scoreKey_ = c.String("scoreKey", scoreKey_);
    stepKey_ = c.String("stepKey", stepKey_);
}

void TipInformationManage::Start() { UpdateAllUI(); }

void TipInformationManage::OnDestroy()
{
    // followed_ is not owned, so it is used only while it is still the table GameControl::Get()
    // returns; a table already replaced is dropped without a call.
    if (followed_ && followed_ == GameControl::Get())
        followed_->UnsubscribeScore(subscription_);
    followed_ = nullptr;
}

void TipInformationManage::Follow(GameControl& table)
{
    // Subscribing to the same table again would overwrite the first subscription's id, and that
    // one could no longer be cancelled.
    if (followed_ == &table)
        return;
    if (followed_ && followed_ == GameControl::Get())
        followed_->UnsubscribeScore(subscription_);
    followed_ = &table;
    subscription_ = table.SubscribeScore([this] { UpdateScoreUI(); });
}

void TipInformationManage::OnApplicationPause(bool paused)
{
    if (!paused)
        UpdateAllUI();
}

void TipInformationManage::UpdateAllUI()
{
    UpdateScoreUI();
    UpdateGameStepUI();
    UpdateGameTimeUI();
}

void TipInformationManage::UpdateScoreUI()
{
    GameData& game = GameData::Get();
    std::string argument;
    if (game.gameType == GameType::Vegas_Game) {
        // The sign goes before the dollar, so a balance of -52 is shown as "-$52".
        int balance = game.Vegas_Cumulative_Score;
        argument = balance < 0 ? "-$" + std::to_string(std::abs(balance)) : "$" + std::to_string(balance);
    } else {
        // This changes the game data, not just the label: a score of -15 is stored as 0, and 10
        // points after that make 10.
        if (game.score < 0)
            game.score = 0;
        argument = std::to_string(game.score);
    }
    if (score_text)
        score_text->SetText(GameText::Format("Localization.json", scoreKey_, {argument}));
}

void TipInformationManage::UpdateGameStepUI()
{
    if (step_text)
        step_text->SetText(
            GameText::Format("Localization.json", stepKey_, {std::to_string(GameData::Get().gameStepNumber)}));
}

void TipInformationManage::UpdateGameTimeUI()
{
    if (!time_text)
        return;
    // The text changes once a second; setting it only then keeps a still table from redrawing.
    std::string shown = GameHelper::FloatToTimeStringNotHour(GameData::Get().gameTime);
    if (shown == shownTime_)
        return;
    shownTime_ = shown;
    time_text->SetText(shown);
}

void TipInformationManage::SetGameStep()
{
    GameData& game = GameData::Get();
    ++game.gameStepNumber;
    UpdateGameStepUI();
    // While PlayCount is at most 3, steps 1 to 19 are each logged, then 20, 30, 40 and so on; step
    // 25 is not.
    if (game.PlayCount <= 3 && (game.gameStepNumber < 20 || game.gameStepNumber % 10 == 0))
        AnalyticsHelper::LogEvent("GameStep", {{AnalyticsHelper::kParameterValue, game.gameStepNumber},
                                               {AnalyticsHelper::kParameterLevel, game.PlayCount}});
}
