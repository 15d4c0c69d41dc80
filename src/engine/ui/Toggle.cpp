/*
 * Holds an on/off state that, once loaded, changes only through Set, which asks the group's rules
 * first, then updates the graphic and the listeners. A toggle is on its group's list only while
 * enabled: OnEnable and SetGroup register it, OnDisable and OnDestroy take it off. Set and
 * ToggleGroup::NotifyToggleOn call each other, so the order of steps in Set matters.
 */
#include "engine/ui/Toggle.h"

#include "engine/template/TemplateContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Load(TemplateContext& c)
{
    Selectable::Load(c);
    isOn_ = c.Bool("isOn", isOn_);
    c.RefComponent("graphic", loadedGraphic_);
    c.RefComponent("group", loadedGroup_);
    // Copies the references once they are resolved; one that stayed null keeps whatever was set
    // before.
    c.Later([this] {
        if (loadedGraphic_)
            graphic_ = loadedGraphic_;
        if (loadedGroup_)
            group_ = loadedGroup_;
    });
}

void Toggle::Awake()
{
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) {
        // Registering comes first, because the other toggles look for one that is on in the
        // group's list before they agree to go off.
        group->RegisterToggle(this);
        if (isOn_)
            group->NotifyToggleOn(this, true);
    }
    ShowGraphic();
}

void Toggle::OnDisable()
{
    if (ToggleGroup* group = group_.Get())
        group->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = group_.Get())
        group->UnregisterToggle(this);
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = group_.Get())
        old->UnregisterToggle(this);
    group_ = group;
    // A disabled toggle only remembers the group here; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_)
            group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify)
{
    if (isOn_ == on)
        return;
    ToggleGroup* group = group_.Get();
    bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    // In a group that must keep one toggle on, the last one on stays on.
    if (grouped && !on && !group->allowSwitchOff) {
        bool anotherOn = false;
        for (Toggle* t : group->Toggles())
            anotherOn = anotherOn || (t != this && t->IsOn());
        if (!anotherOn)
            return;
    }
    // Must be stored before the group is told. With A on and B tapped, the group calls
    // A.Set(false), and A goes off only because it finds B already on.
    isOn_ = on;
    if (grouped && on)
        group->NotifyToggleOn(this, notify);
    // By now the others have gone off and raised their events, so this toggle's own event comes
    // last.
    ShowGraphic();
    if (notify)
        onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic()
{
    if (Graphic* g = graphic_.Get())
        g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

} // namespace engine
