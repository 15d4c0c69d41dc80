/*
 * Connects the bottom bar's buttons to the table and the popups. Load fetches the references,
 * Start attaches the click handlers once, and SetLeftRight can reorder the buttons later without
 * touching those handlers. Except for Revoke_Click, the handlers first ask DontCanClickBtn, which
 * reads the open scenes and the game state, so a tap at the wrong moment does nothing.
 */
#include "game/boards/Bottom.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/Audios/AudioManager.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/datas/GameData.h"
#include "game/helpers/TablePopups.h"
#include "game/scenes/GameControl.h"

void Bottom::Load(engine::TemplateContext& c)
{
    c.RefObject("moregame_button", moregame_button);
    c.RefObject("revoke_Button", revoke_Button);
    c.RefObject("set_button", set_button);
    c.RefObject("new_button", new_button);
    c.RefObject("hint_button", hint_button);
    c.RefObject("magic_button", magic_button);
    c.RefObject("theme_button", theme_button);
    c.RefComponent("game_control", game_control);
}

void Bottom::Bind(engine::GameObject* object, void (Bottom::*handler)())
{
    // A button missing from the template is skipped, as is an object without a Button component,
    // so a bar may leave some out.
    if (!object)
        return;
    if (auto* button = object->GetComponent<engine::Button>())
        button->AddListener([this, handler] { (this->*handler)(); });
}

void Bottom::Start()
{
    if (bound_)
        return;
    // A second Start would otherwise add every listener again, and one tap would run its handler
    // twice.
    bound_ = true;
    Bind(revoke_Button, &Bottom::Revoke_Click);
    Bind(set_button, &Bottom::Set_Click);
    Bind(new_button, &Bottom::New_Game_Click);
    Bind(hint_button, &Bottom::Hint_Btn_Click);
    Bind(theme_button, &Bottom::Theme_Btn_Click);
    Bind(magic_button, &Bottom::Magic_Click);
}

void Bottom::SetLeftRight()
{
    auto first = [](engine::GameObject* o) {
        if (o)
            o->SetAsFirstSibling();
    };
    // The daily challenge button stands between new game and more games, mirrored with the rest.
    if (GameData::Get()._SettingData.isRightHand) {
        // Each call puts its button in front of the earlier ones, so the result is the list
        // reversed: magic_button ends up first and revoke_Button last.
        for (auto* o :
             {revoke_Button, hint_button, new_button, theme_button, moregame_button, set_button, magic_button})
            first(o);
    } else {
        for (auto* o : {set_button, moregame_button, theme_button, new_button, hint_button, revoke_Button})
            first(o);
        // Moved to the end instead of the front, which completes the mirror image: revoke_Button
        // first, magic_button last.
        if (magic_button)
            magic_button->SetAsLastSibling();
    }
    // Sibling order alone does not place the buttons; the parent's layout has to be rebuilt to
    // show it.
    if (revoke_Button)
        engine::LayoutRebuilder::MarkForRebuild(revoke_Button->Parent());
}

bool Bottom::DontCanClickBtn() const
{
    // The bar opens one popup at a time, even for two taps in one frame.
    if (Corvane::ScenesManager::MySceneManager::Get().SceneCount() > 1)
        return true;
    GameState state = GameData::Get().gameState;
    // In these states the cards are being moved by the game itself, so a tap must not interfere.
    return state == GameState::AutomaticCollectPoker || state == GameState::Send || state == GameState::Celebrate;
}

void Bottom::Revoke_Click()
{
    // The template's reference wins; the current table is used only when none was set. This
    // handler does not ask DontCanClickBtn, so limits on it belong in the table or in
    // SetRevokeInteractable.
    if (GameControl* table = game_control ? game_control : GameControl::Get())
        table->Revoke();
}

void Bottom::Set_Click()
{
    // Checked before the sound, so an ignored tap stays silent.
    if (DontCanClickBtn())
        return;
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/button");
    TablePopups::Open("{0}/SetPopup");
}

void Bottom::New_Game_Click()
{
    if (DontCanClickBtn())
        return;
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/button");
    TablePopups::Open("{0}/NewGamePopup");
}

void Bottom::Theme_Btn_Click()
{
    if (DontCanClickBtn())
        return;
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/button");
    TablePopups::Open("{0}/Daily_Challenge_Popup");
}

void Bottom::Hint_Btn_Click()
{
    // Celebrate_Finish is added here because DontCanClickBtn does not cover it, so the other
    // buttons still respond in that state.
    if (DontCanClickBtn() || GameData::Get().gameState == GameState::Celebrate_Finish)
        return;
    if (GameControl* table = game_control ? game_control : GameControl::Get())
        table->Poker_Hint(false);
}

void Bottom::Magic_Click()
{
    if (DontCanClickBtn())
        return;
    if (GameControl* table = game_control ? game_control : GameControl::Get())
        table->ButtonStartMagic();
}

void Bottom::SetRevokeInteractable(bool interactable)
{
    if (!revoke_Button)
        return;
    if (auto* button = revoke_Button->GetComponent<engine::Button>())
        button->SetInteractable(interactable);
}
