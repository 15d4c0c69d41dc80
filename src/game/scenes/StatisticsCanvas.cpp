/*
 * Fills the statistics scene with the stored figures and clears them on request. Load takes the
 * references from the template, then BaseStart binds the clicks and picks the opening tab. The
 * three tab handlers go through Select, which sets the buttons and layouts, stores the choice and
 * has Set_Text_Value write the texts. A reset reads that stored choice to refill the same tab. The
 * figures come from StatisticsData, while GameData decides the opening tab and whether a reset is
 * allowed.
 */
#include "game/scenes/StatisticsCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Localization/LocalizationHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "framework/UIExtensions/TransformComplex.h"
#include "game/boards/TipInformationManage.h"
#include "game/datas/GameData.h"
#include "game/datas/StatisticsData.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/GameHelper.h"
#include "game/helpers/NumberTexts.h"
#include "game/scenes/GameControl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Skips a null reference, so that one absent label does not stop the others from being filled.
void Put(engine::Text* text, const std::string& value)
{
    if (text)
        text->SetText(value);
}

// Joins the count and the rate into one label, such as "3 (rate)", with the rate formatted for the
// current culture.
std::string WonWithRate(int won, int played)
{
    return std::to_string(won) + " (" +
           NumberTexts::WinRate(won, played, Corvane::LocalizationHelper::GetCultureInfo()) + ")";
}

// Dollars counted for each Vegas game in the total cost. Reset_Button_Click writes the same stake
// as a plain -52, so the two must change together.
constexpr int64_t kVegasStake = 52;

} // namespace

void StatisticsCanvas::Load(engine::TemplateContext& c)
{
    c.RefComponent("Game_Times_Text", Game_Times_Text);
    c.RefComponent("Victory_Times_Text", Victory_Times_Text);
    c.RefComponent("Best_Score_Text", Best_Score_Text);
    c.RefComponent("Least_Step_Text", Least_Step_Text);
    c.RefComponent("Best_Time_Text", Best_Time_Text);
    c.RefComponent("Total_Time_Text", Total_Time_Text);
    c.RefComponent("Vegas_Game_Times_Text", Vegas_Game_Times_Text);
    c.RefComponent("Vegas_Victory_Times_Text", Vegas_Victory_Times_Text);
    c.RefComponent("Vegas_Total_Cost", Vegas_Total_Cost);
    c.RefComponent("Vegas_Total_Won", Vegas_Total_Won);
    c.RefComponent("Vegas_Cumulative_Highest_Score", Vegas_Cumulative_Highest_Score);
    c.RefObject("Card_Layout", Card_Layout);
    c.RefObject("Vegas_Layout", Vegas_Layout);
    c.RefComponent("One_Card_Button", One_Card_Button);
    c.RefComponent("Three_Card_Button", Three_Card_Button);
    c.RefComponent("Vegas_Button", Vegas_Button);
    c.RefComponent("Reset_Button", Reset_Button);
    clicks_.Load(c);
}

void StatisticsCanvas::BaseStart()
{
    // The strings are the names the handlers are bound under; renaming a method in C++ leaves them
    // as they are.
    clicks_.Bind<StatisticsCanvas>(gameObject(), this,
                                   {{"One_Card_Btn_Click", &StatisticsCanvas::One_Card_Btn_Click},
                                    {"Three_Card_Btn_Click", &StatisticsCanvas::Three_Card_Btn_Click},
                                    {"Vegas_Btn_Click", &StatisticsCanvas::Vegas_Btn_Click},
                                    {"Reset_Button_Click", &StatisticsCanvas::Reset_Button_Click},
                                    {"Close_Btn_Click", &StatisticsCanvas::Close_Btn_Click}});
    const GameData& game = GameData::Get();
    // The game type is tested first: a Vegas game opens the Vegas tab even when the draw setting
    // is Three_Card.
    if (game.gameType == GameType::Vegas_Game)
        Vegas_Btn_Click();
    else if (game._SettingData._DrawCardType == Draw_Card_Type::Three_Card)
        Three_Card_Btn_Click();
    else
        One_Card_Btn_Click();
    // A reset in the middle of a game would enter that game into empty statistics.
    if (Reset_Button)
        Reset_Button->SetInteractable(game.gameStepNumber <= 0);
}

void StatisticsCanvas::One_Card_Btn_Click() { Select(StatsType::OneCard); }
void StatisticsCanvas::Three_Card_Btn_Click() { Select(StatsType::ThreeCard); }
void StatisticsCanvas::Vegas_Btn_Click() { Select(StatsType::Vegas); }

// Every tab button gets its state by comparison with the chosen type, so no earlier choice has to
// be undone. The two card tabs share Card_Layout: going from OneCard to ThreeCard leaves it active
// and changes only its figures.
void StatisticsCanvas::Select(StatsType type)
{
    PlayButtonSound();
    if (One_Card_Button)
        One_Card_Button->UpdateState(type == StatsType::OneCard);
    if (Three_Card_Button)
        Three_Card_Button->UpdateState(type == StatsType::ThreeCard);
    if (Vegas_Button)
        Vegas_Button->UpdateState(type == StatsType::Vegas);
    if (Card_Layout)
        Card_Layout->SetActive(type != StatsType::Vegas);
    if (Vegas_Layout)
        Vegas_Layout->SetActive(type == StatsType::Vegas);
    // Must be stored before the next call, since Set_Text_Value reads it to choose the figures;
    // the other way round, the previous tab's would be shown.
    _current_select_Type = type;
    Set_Text_Value();
}

// Writes only the texts of the chosen tab. Those of the hidden layout may be out of date until
// Select makes their tab current and fills them.
void StatisticsCanvas::Set_Text_Value()
{
    StatisticsData& stats = StatisticsData::Get();
    if (_current_select_Type == StatsType::Vegas) {
        const VegasStats& vegas = stats._VegasModeStats;
        Put(Vegas_Game_Times_Text, std::to_string(vegas.GameCount));
        Put(Vegas_Victory_Times_Text, WonWithRate(vegas.VictoryGameCount, vegas.GameCount));
        // The cost is derived from the number of games: 10 games give $520. The cast comes before
        // the multiplication, so that the product is formed in 64 bits.
        Put(Vegas_Total_Cost, "$" + std::to_string(static_cast<int64_t>(vegas.GameCount) * kVegasStake));
        Put(Vegas_Total_Won, "$" + std::to_string(vegas.TotalMoneyWonBack));
        Put(Vegas_Cumulative_Highest_Score, NumberTexts::Dollars(vegas.VegasCumulativeHighestScore));
        return;
    }
    // Vegas has returned above, so whatever is not ThreeCard here is the one-card tab.
    const NormalStats& group =
        _current_select_Type == StatsType::ThreeCard ? stats._ThreeCardStats : stats._OneCardStats;
    Put(Victory_Times_Text, WonWithRate(group.VictoryGameCount, group.GameCount));
    Put(Game_Times_Text, std::to_string(group.GameCount));
    Put(Best_Score_Text, std::to_string(group.BestScore));
    Put(Least_Step_Text, std::to_string(group.LeastStepCount));
    Put(Best_Time_Text, GameHelper::FloatToTimeString(group.BestGameTime));
    Put(Total_Time_Text, GameHelper::FloatToTimeString(group.TotalTime));
}

void StatisticsCanvas::Reset_Button_Click()
{
    PlayButtonSound();
    StatisticsData::Clear();
    // Comes after the clear, so that the texts show the cleared figures; the selected tab stays as
    // it is.
    Set_Text_Value();
    GameData& game = GameData::Get();
    // The stake of a Vegas game on the table is already paid.
    game.Vegas_Cumulative_Score = game.gameType == GameType::Vegas_Game ? -52 : 0;
    // The table shows a score that depends on the value just set, so it is asked to refresh. With
    // no table, only the stored value changes.
    if (GameControl* table = GameControl::Get(); table && table->tipInformationManager)
        table->tipInformationManager->UpdateScoreUI();
}

void StatisticsCanvas::Close_Btn_Click()
{
    Corvane::ScenesManager::MySceneManager::Get().Close(std::make_shared<Corvane::ScenesManager::SlideEffect>());
}
