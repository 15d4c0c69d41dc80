/*
 * Declares a component whose button pointers come from the template and may stay null, so its
 * methods check them before use.
 */
#pragma once
// The table's bottom bar: orders its buttons for the player's hand and
// forwards their taps to the table.
#include "engine/core/ComponentRegistry.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine
class GameControl;

class Bottom : public engine::Component {
    ENGINE_COMPONENT(Bottom)
public:
    engine::GameObject* moregame_button = nullptr;
    engine::GameObject* revoke_Button = nullptr;
    engine::GameObject* set_button = nullptr;
    engine::GameObject* new_button = nullptr;
    engine::GameObject* hint_button = nullptr;
    engine::GameObject* magic_button = nullptr;
    engine::GameObject* theme_button = nullptr;
    // May be null; the handlers then use the current GameControl.
    GameControl* game_control = nullptr;

    void Load(engine::TemplateContext& context) override;
    void Start() override;

    void SetLeftRight();
    // True means the tap must be ignored.
    bool DontCanClickBtn() const;
    void Revoke_Click();
    void Set_Click();
    void New_Game_Click();
    void Theme_Btn_Click();
    void Hint_Btn_Click();
    void Magic_Click();
    void SetRevokeInteractable(bool interactable);

private:
    void Bind(engine::GameObject* object, void (Bottom::*handler)());
    // Set by the first Start, so that listeners are added only once.
    bool bound_ = false;
};
