/*
 * Shows one day of a calendar grid and reports a press on it. StartDaily sets the number and hides
 * the crown, so UpdateCompleted must come after it for a won day. A press hands the grid position,
 * not the day number, to Click_Compeleted.
 */
#include "game/uis/DailyChallenge_Day.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CorvaneSprites/SpriteHelper.h"

#include <string>

void DailyChallenge_Day::Load(engine::TemplateContext& c)
{
    c.RefComponents("day_number_texts", day_number_texts);
    c.RefComponent("crown_image", crown_image);
}

void DailyChallenge_Day::Start()
{
    // A second Start would add a second listener, and one press would report twice.
    if (bound_)
        return;
    bound_ = true;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->AddListener([this] { Click_Btn(); });
}

void DailyChallenge_Day::StartDaily(int day, int position)
{
    day_number = day;
    index = position;
    for (engine::Text* text : day_number_texts)
        if (text)
            text->SetText(std::to_string(day));
    if (crown_image)
        crown_image->gameObject()->SetActive(false);
}

void DailyChallenge_Day::UpdateCompleted(bool current_daily_completed)
{
    if (!crown_image)
        return;
    crown_image->gameObject()->SetActive(true);
    if (auto sprite = Corvane::CorvaneSprites::SpriteHelper::GetSprite(current_daily_completed ? "crown_1" : "crown"))
        crown_image->SetSprite(sprite);
    // The number is blanked because the crown takes its place; StartDaily writes it again.
    for (engine::Text* text : day_number_texts)
        if (text)
            text->SetText("");
}

void DailyChallenge_Day::UpdateSelect(bool select)
{
    if (engine::GameObject* light = gameObject()->Find("light"))
        light->SetActive(select);
    if (engine::GameObject* plain = gameObject()->Find("default"))
        plain->SetActive(!select);
}

void DailyChallenge_Day::Click_Btn()
{
    // Without a receiver set, a press does nothing.
    if (Click_Compeleted)
        Click_Compeleted(index);
}
