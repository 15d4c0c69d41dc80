/*
 * Pages through the help tips, with current_display_index as the one state that text, buttons,
 * dots and pictures follow. Refresh_Content_Text loads the tips, Set_Content_Text shows the
 * current one, and Set_Left_Right_Click sets the buttons and passes on to Update_Point_UI. After
 * the index changes, both Set methods have to be called, or the parts of the page disagree.
 */
#include "game/scenes/Help_Part_Pop.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "framework/UIExtensions/TransformComplex.h"
#include "game/datas/GameData.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/GameHelper.h"
#include "game/helpers/GameText.h"

#include <memory>

namespace {
// Tips are numbered from 1 in the text keys and from 0 in the index, so page 0 shows Tip_Help_1
// and page 5 shows Tip_Help_6.
constexpr int kTipCount = 6;
}

void Help_Part_Pop::Load(engine::TemplateContext& c)
{
    c.RefComponent("content_text", content_text);
    c.RefComponent("right__button_text", right__button_text);
    c.RefComponent("left_button", left_button);
    c.RefComponent("right_button", right_button);
    c.RefComponents("point_image_list", point_image_list);
    c.RefObjects("help_image_list", help_image_list);
    clicks_.Load(c);
}

void Help_Part_Pop::BaseStart()
{
    clicks_.Bind<Help_Part_Pop>(gameObject(), this,
                                {{"Left_Btn_Click", &Help_Part_Pop::Left_Btn_Click},
                                 {"Right_Btn_Click", &Help_Part_Pop::Right_Btn_Click},
                                 {"Toggle_Btn_Click", &Help_Part_Pop::Toggle_Btn_Click},
                                 {"Close_Btn_Click", &Help_Part_Pop::Close_Btn_Click}});
    // The texts come first, because the button label depends on how many there are.
    Refresh_Content_Text();
    Set_Left_Right_Click();
    // Opened from the settings or after a deal, it counts as a showing.
    GameData::Get().is_tip_help_count -= 1;
    GameHelper::is_tip_help_part = true;
}

// Clears the list before filling it, so a repeated call replaces the texts and does not append six
// more. The index is left alone and stays valid, as the count is the same each time.
void Help_Part_Pop::Refresh_Content_Text()
{
    content_text_list.clear();
    for (int n = 1; n <= kTipCount; ++n)
        content_text_list.push_back(GameText::Get("Localization.json", "Tip_Help_" + std::to_string(n)));
    Set_Content_Text();
}

void Help_Part_Pop::Set_Content_Text()
{
    // An index past the end leaves the previous text standing.
    if (content_text && current_display_index < static_cast<int>(content_text_list.size()))
        content_text->SetText(content_text_list[current_display_index]);
}

void Help_Part_Pop::Set_Left_Right_Click()
{
    if (left_button)
        left_button->SetInteractable(current_display_index != 0);
    // With six tips this is true at index 5, where 5 + 1 equals 6, and the button then reads as
    // the start of play.
    const bool last = current_display_index + 1 == static_cast<int>(content_text_list.size());
    if (right__button_text)
        right__button_text->SetText(GameText::Get("Localization.json", last ? "Tip_Help_beginGame" : "Tip_Help_next"));
    Update_Point_UI();
}

// Each list is walked by its own length, so a template may have fewer dots than pictures; exactly
// the entry at the current index is switched on.
void Help_Part_Pop::Update_Point_UI()
{
    for (int i = 0; i < static_cast<int>(point_image_list.size()); ++i)
        if (point_image_list[i])
            point_image_list[i]->UpdateState(i == current_display_index);
    for (int i = 0; i < static_cast<int>(help_image_list.size()); ++i)
        if (help_image_list[i])
            help_image_list[i]->SetActive(i == current_display_index);
}

void Help_Part_Pop::Left_Btn_Click()
{
    // Stops the index from going below 0 even if a tap arrives while the button is disabled.
    if (current_display_index == 0)
        return;
    PlayButtonSound();
    --current_display_index;
    Set_Content_Text();
    Set_Left_Right_Click();
}

void Help_Part_Pop::Right_Btn_Click()
{
    PlayButtonSound();
    // Returns before the increment, so the index never passes the last tip.
    if (current_display_index + 1 >= static_cast<int>(content_text_list.size())) {
        Corvane::ScenesManager::MySceneManager::Get().CloseAll(std::make_shared<Corvane::ScenesManager::SlideEffect>());
        return;
    }
    ++current_display_index;
    Set_Content_Text();
    Set_Left_Right_Click();
}

void Help_Part_Pop::Close_Btn_Click()
{
    PlayButtonSound();
    Corvane::ScenesManager::MySceneManager::Get().Close(std::make_shared<Corvane::ScenesManager::SlideEffect>());
}

void Help_Part_Pop::OnApplicationPause(bool paused)
{
    // The callback comes for both leaving and returning; only the return reloads the texts.
    if (paused)
        return;
    Refresh_Content_Text();
    Set_Left_Right_Click();
}
