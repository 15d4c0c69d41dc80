/*
 * Shows one of three child objects according to the button's state and the pointer. Update polls
 * the button and acts on a change only, while pointer events swap the two enabled looks in
 * between.
 */
#include "framework/UIExtensions/UIComplex.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Corvane::UIExtensions {

void UIComplex::Show(const engine::Ref<engine::GameObject>& object, bool visible)
{
    if (engine::GameObject* o = object.Get())
        o->SetActive(visible);
}

void UIComplex::Awake()
{
    engine::GameObject* self = gameObject();
    disableObject_ = self->Find("Disable");
    defaultObject_ = self->Find("Default");
    lightObject_ = self->Find("Light");
    Show(defaultObject_, true);
    Show(lightObject_, false);
    Show(disableObject_, false);
    button_ = self->GetComponent<engine::Button>();
    // The looks start as enabled, matching the field's default; a button that starts disabled is
    // corrected by the first Update.
    SetWantsUpdate(true);
}

void UIComplex::Update()
{
    engine::Button* button = button_.Get();
    if (!button || button->Interactable() == interactable)
        return;
    interactable = button->Interactable();
    Show(disableObject_, !interactable);
    Show(defaultObject_, interactable);
    Show(lightObject_, false);
}

void UIComplex::ShowPressed(bool pressed)
{
    // Keeps a touch from covering the disabled look.
    if (!interactable)
        return;
    Show(defaultObject_, !pressed);
    Show(lightObject_, pressed);
}

} // namespace Corvane::UIExtensions
