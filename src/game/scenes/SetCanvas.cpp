/*
 * Shows the settings and applies each one the moment its button is tapped, so closing has nothing
 * left to confirm. The handlers change the stored value, tell the table where it has to react at
 * once, and then call RefreshSwitches, which repaints from the stored values. The switches hold no
 * state of their own. GameData holds most of the values, WinnableData two of them.
 */
#include "game/scenes/SetCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Audios/AudioManager.h"
#include "framework/CorvaneSprites/SpriteHelper.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "game/ads/MyAdHelper.h"
#include "game/boards/HandLayoutControl.h"
#include "game/boards/TipInformationManage.h"
#include "game/datas/GameData.h"
#include "game/datas/WinnableData.h"
#include "game/helpers/AppVersion.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/MonthlyActivityHelper.h"
#include "game/helpers/TablePopups.h"
#include "game/scenes/GameControl.h"
#include "game/scenes/VegasModeConfirmPopup.h"

#include <memory>
#include <string>

namespace {

// The picture goes on the switch inside a settings row, or on the button itself.
void ShowSwitch(engine::Button* button, bool on)
{
    if (!button)
        return;
    engine::GameObject* object = button->gameObject();
    // Without a child named "switch", the button's own image is used.
    engine::GameObject* knob = object->Find("switch");
    auto* image = (knob ? knob : object)->GetComponent<engine::Image>();
    // If the sprite or the image is missing, the old picture stays.
    if (auto sprite = Corvane::CorvaneSprites::SpriteHelper::GetSprite(on ? "switch_open" : "switch_close");
        image && sprite)
        image->SetSprite(sprite);
}

// Anything that is not Three_Card becomes Three_Card, so two flips return to the start.
Draw_Card_Type Flipped(Draw_Card_Type type)
{
    return type == Draw_Card_Type::Three_Card ? Draw_Card_Type::One_Card : Draw_Card_Type::Three_Card;
}

} // namespace

void SetCanvas::Load(engine::TemplateContext& c)
{
    c.RefComponent("Three_Poker_Button", Three_Poker_Button);
    c.RefComponent("Right_Hand_Button", Right_Hand_Button);
    c.RefComponent("Time_Score_Step_Button", Time_Score_Step_Button);
    c.RefComponent("Auto_Hint_Button", Auto_Hint_Button);
    c.RefComponent("Notification_Button", Notification_Button);
    c.RefComponent("Celebrate_Animation_Button", Celebrate_Animation_Button);
    c.RefComponent("Sound_Button", Sound_Button);
    c.RefComponent("Booster_Magic_Button", Booster_Magic_Button);
    c.RefComponent("Lost_Game_Notice_Button", Lost_Game_Notice_Button);
    c.RefComponent("Winnable_Mark_Button", Winnable_Mark_Button);
    c.RefObject("Statistics_Canvas", Statistics_Canvas);
    c.RefComponent("Version_text", Version_text);
    clicks_.Load(c);
}

void SetCanvas::BaseStart()
{
    clicks_.Bind<SetCanvas>(gameObject(), this,
                            {{"Three_Poker_Button_Click", &SetCanvas::Three_Poker_Button_Click},
                             {"Right_Hand_Button_Click", &SetCanvas::Right_Hand_Button_Click},
                             {"Time_Score_Step_Button_Click", &SetCanvas::Time_Score_Step_Button_Click},
                             {"Sound_Button_Click", &SetCanvas::Sound_Button_Click},
                             {"AutoHint_Btn_Click", &SetCanvas::AutoHint_Btn_Click},
                             {"Celebrate_Animation_Btn_Click", &SetCanvas::Celebrate_Animation_Btn_Click},
                             {"Notification_Btn_Click", &SetCanvas::Notification_Btn_Click},
                             {"Booster_Magic_Button_Click", &SetCanvas::Booster_Magic_Button_Click},
                             {"Lost_Game_Notice_Btn_Click", &SetCanvas::Lost_Game_Notice_Btn_Click},
                             {"Winnable_Mark_Btn_Click", &SetCanvas::Winnable_Mark_Btn_Click},
                             {"Statistics_Button_Click", &SetCanvas::Statistics_Button_Click},
                             {"Help_Btn_Click", &SetCanvas::Help_Btn_Click},
                             {"Theme_Btn_Click", &SetCanvas::Theme_Btn_Click},
                             {"MonthlyActivity_Button_Click", &SetCanvas::MonthlyActivity_Button_Click},
                             {"Privacy", &SetCanvas::Privacy},
                             {"Quit_Button_Click", &SetCanvas::Quit_Button_Click},
                             {"Close_Button_Click", &SetCanvas::Close_Button_Click}});
    // Needs only the stored data, so it can run before the table is looked up.
    RefreshSwitches();
    if (Version_text)
        Version_text->SetText("V" + std::string(AppVersion::Text()));
    // May be null when no table exists yet; handlers that need the table then ask
    // GameControl::Get() again at the tap.
    gameControl = GameControl::Get();
}

// Repaints all ten switches after any change. That costs little and keeps the pictures right even
// when a value was changed elsewhere, as by the Vegas confirmation.
void SetCanvas::RefreshSwitches()
{
    const GameData& game = GameData::Get();
    const SettingData& set = game._SettingData;
    ShowSwitch(Three_Poker_Button, set._DrawCardType == Draw_Card_Type::Three_Card);
    // Inverted: the switch is on for left-handed play, while the stored flag means right-handed.
    ShowSwitch(Right_Hand_Button, !set.isRightHand);
    ShowSwitch(Time_Score_Step_Button, set.isTipInformation);
    ShowSwitch(Sound_Button, set.isSound);
    ShowSwitch(Auto_Hint_Button, set.isAutoHint);
    ShowSwitch(Celebrate_Animation_Button, set.SkipCelebrateAnimation);
    ShowSwitch(Notification_Button, set.isNotification);
    // Inverted as well: the stored flag disables the booster, and the switch shows it enabled.
    ShowSwitch(Booster_Magic_Button, !game.booster_magic_disable);
    ShowSwitch(Lost_Game_Notice_Button, WinnableData::Get().isLostGameNotice);
    ShowSwitch(Winnable_Mark_Button, WinnableData::Get().isWinnableMark);
}

// The setting is the mode wanted; currentGameDrawCardType is the mode of the game being played.
// Outside a Vegas game with steps made, a tap changes the setting and the table together. In such
// a Vegas game only the setting changes, and the two may differ until later.
void SetCanvas::Three_Poker_Button_Click()
{
    PlayButtonSound();
    GameData& game = GameData::Get();
    // A reference, so the flips below write straight into the stored settings.
    Draw_Card_Type& setting = game._SettingData._DrawCardType;
    if (game.gameType == GameType::Vegas_Game && game.gameStepNumber != 0) {
        // Equal modes mean this tap asks for a change, so it needs confirming. Playing One_Card, a
        // confirmed tap sets Three_Card while the game stays on One_Card; the next tap finds them
        // different and goes back without asking.
        if (setting == game.currentGameDrawCardType) {
            // A Vegas game under way keeps its draw mode: the player says when the new one starts.
            engine::Ref<SetCanvas> self(this);
            if (auto* confirm = TablePopups::Open<VegasModeConfirmPopup>("{0}/VegasModeConfirmPopup"))
                confirm->BaseStart([self] {
                    // Fetched anew when the player confirms; the flip is stored even if this
                    // screen has gone.
                    Draw_Card_Type& draw = GameData::Get()._SettingData._DrawCardType;
                    draw = Flipped(draw);
                    if (SetCanvas* screen = self.Get())
                        screen->RefreshSwitches();
                });
        } else {
            setting = Flipped(setting);
        }
    } else {
        setting = Flipped(setting);
        // With no table to tell, the current mode is set directly, so it still agrees with the
        // setting.
        if (GameControl* table = gameControl ? gameControl : GameControl::Get())
            table->ChangeDrawType(setting);
        else
            game.currentGameDrawCardType = setting;
    }
    // While a confirmation is pending this paints the unchanged setting; the callback repaints
    // once it is accepted.
    RefreshSwitches();
}

void SetCanvas::Right_Hand_Button_Click()
{
    PlayButtonSound();
    GameData& game = GameData::Get();
    game._SettingData.isRightHand = !game._SettingData.isRightHand;
    // During the celebration only the setting changes and the layout is left as it is. At other
    // times the table is rearranged at once.
    if (game.gameState != GameState::Celebrate)
        if (GameControl* table = gameControl ? gameControl : GameControl::Get())
            if (auto* layout = table->gameObject()->GetComponentInChildren<HandLayoutControl>(true))
                layout->SetLeftRight();
    RefreshSwitches();
}

void SetCanvas::Time_Score_Step_Button_Click()
{
    PlayButtonSound();
    SettingData& set = GameData::Get()._SettingData;
    set.isTipInformation = !set.isTipInformation;
    // The information bar is shown or hidden on the running table; without a table or a bar, only
    // the stored flag changes.
    if (GameControl* table = gameControl ? gameControl : GameControl::Get(); table && table->tipInformationManager)
        table->tipInformationManager->gameObject()->SetActive(set.isTipInformation);
    RefreshSwitches();
}

void SetCanvas::Sound_Button_Click()
{
    SettingData& set = GameData::Get()._SettingData;
    set.isSound = !set.isSound;
    // The volume first, so the click is heard only when the sound comes on.
    if (auto* sound = Corvane::Audios::AudioManager::GetSound())
        sound->SetVolume(set.isSound ? 1.0f : 0.0f);
    PlayButtonSound();
    // Called after the flag has changed, so that the ads' muting can follow the new value.
    MyAdHelper::UpdateAdMuted();
    RefreshSwitches();
}

// Only stores the flag: no table is told, so the new value counts from the next time it is read.
void SetCanvas::AutoHint_Btn_Click()
{
    PlayButtonSound();
    SettingData& set = GameData::Get()._SettingData;
    set.isAutoHint = !set.isAutoHint;
    RefreshSwitches();
}

void SetCanvas::Celebrate_Animation_Btn_Click()
{
    PlayButtonSound();
    SettingData& set = GameData::Get()._SettingData;
    // The switch shows the skip itself, so on means that the animation is left out.
    set.SkipCelebrateAnimation = !set.SkipCelebrateAnimation;
    RefreshSwitches();
}

void SetCanvas::Notification_Btn_Click()
{
    PlayButtonSound();
    SettingData& set = GameData::Get()._SettingData;
    set.isNotification = !set.isNotification;
    RefreshSwitches();
}

void SetCanvas::Booster_Magic_Button_Click()
{
    PlayButtonSound();
    GameData& game = GameData::Get();
    game.booster_magic_disable = !game.booster_magic_disable;
    // The table's booster display depends on this flag and is updated now, not at the next move.
    if (GameControl* table = gameControl ? gameControl : GameControl::Get())
        table->UpdateMagicNumberUI();
    RefreshSwitches();
}

// This flag lives in WinnableData, outside the game's settings, and is written out with Save right
// after the change.
void SetCanvas::Lost_Game_Notice_Btn_Click()
{
    PlayButtonSound();
    WinnableData& data = WinnableData::Get();
    data.isLostGameNotice = !data.isLostGameNotice;
    data.Save();
    RefreshSwitches();
}

void SetCanvas::Winnable_Mark_Btn_Click()
{
    PlayButtonSound();
    WinnableData& data = WinnableData::Get();
    data.isWinnableMark = !data.isWinnableMark;
    // Saved before the repaint, like the lost-game notice, since both flags share the same store.
    data.Save();
    RefreshSwitches();
}

void SetCanvas::Statistics_Button_Click() { TablePopups::Open("{0}/StatisticsPopup"); }

// The help pages open on top of the settings. Their last page closes every popup, this one
// included, while their close button leads back here.
void SetCanvas::Help_Btn_Click()
{
    PlayButtonSound();
    TablePopups::Open("{0}/Help_Part_Pop");
}

void SetCanvas::Theme_Btn_Click() { TablePopups::Open("{0}/ChangeBkPopup"); }

void SetCanvas::MonthlyActivity_Button_Click()
{
    PlayButtonSound();
    MonthlyActivityHelper::JoinMonthlyRewardScene();
}

void SetCanvas::Privacy() { MyAdHelper::ShowPrivacyOptionsForm(); }

void SetCanvas::Quit_Button_Click()
{
    PlayButtonSound();
    Corvane::Helpers::PlatformHelper::OnApplicationQuit();
}

// Closes this popup alone and leaves any beneath it open.
void SetCanvas::Close_Button_Click()
{
    PlayButtonSound();
    Corvane::ScenesManager::MySceneManager::Get().Close(std::make_shared<Corvane::ScenesManager::SlideEffect>());
}
