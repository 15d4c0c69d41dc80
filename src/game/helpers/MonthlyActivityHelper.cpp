#include "game/helpers/MonthlyActivityHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/Localization/LocalizationText.h"
#include "framework/ScenesManager/BaseScene.h"
#include "game/datas/GameData.h"
#include "game/helpers/GameText.h"

void MonthlyActivityHelper::StartWithGameControl() {}

void MonthlyActivityHelper::LevelCompleted(std::function<void()> action)
{
    if (action)
        action();
}

void MonthlyActivityHelper::TryNewLevel(bool /*monthly_inner*/, std::function<void()> action)
{
    if (action)
        action();
}

void MonthlyActivityHelper::JoinMonthlyRewardScene() { engine::Log("[Monthly] no event collection yet"); }

void MonthlyActivityHelper::StartWithNewGameScene(Corvane::ScenesManager::BaseScene* /*scene*/) {}

void MonthlyActivityHelper::StartWithGameWinPopup(Corvane::ScenesManager::BaseScene* scene)
{
    if (!scene)
        return;
    engine::GameObject* label = scene->gameObject()->Find("Canvas/Layout/NewGame_Btn/Text");
    if (!label)
        return;
    const char* key = GameData::Get().gameType == GameType::Monthly_Game ? "Continue" : "NewGame";
    // A localized label would put its own key back when it is shown again.
    if (auto* localized = label->GetComponent<Corvane::LocalizationText>()) {
        localized->LocalizationKey = key;
        localized->SetText();
    } else if (auto* text = label->GetComponent<engine::Text>()) {
        text->SetText(GameText::Get("Localization.json", key));
    }
}
