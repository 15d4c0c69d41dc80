#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off.
// Without allowSwitchOff, tapping the toggle that is on leaves it on.
//
// Template keys: "allowSwitchOff" (default false).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    void Load(TemplateContext& context) override;
    void OnDestroy() override;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& Toggles() const { return toggles_; }

    // Used by Toggle.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify);

private:
    std::vector<Toggle*> toggles_;
};

} // namespace engine
