/*
 * Keeps the list of enabled toggles that share the group and switches them off through
 * Toggle::Set, so their graphics and events follow. The loops that call Set run over a copy of the
 * list, since a listener may enable, disable or regroup a toggle and so change toggles_.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/template/TemplateContext.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Load(TemplateContext& c) { allowSwitchOff = c.Bool("allowSwitchOff", allowSwitchOff); }

void ToggleGroup::OnDestroy()
{
    auto toggles = toggles_;
    toggles_.clear();
    // Clears each toggle's link back, so none reaches for this group afterwards.
    for (Toggle* t : toggles)
        t->group_ = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_)
        if (t->IsOn())
            on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    bool oldAllow = allowSwitchOff;
    // Lifted for the loop, or the last toggle still on would refuse to go off.
    allowSwitchOff = true;
    auto toggles = toggles_;
    for (Toggle* t : toggles)
        t->Set(false, notify);
    allowSwitchOff = oldAllow;
}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    // Repeated registration keeps a single entry, so a toggle is not told twice.
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
        toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify)
{
    auto toggles = toggles_;
    for (Toggle* t : toggles)
        if (t != toggle)
            t->Set(false, notify);
}

} // namespace engine
