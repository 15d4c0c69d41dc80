#pragma once
// An on/off widget: a tap flips it and raises onValueChanged. Its graphic
// (a check mark) shows only while on. Toggles of one ToggleGroup act as
// radio buttons.
//
//   toggle->onValueChanged.AddListener([](bool on) { settings.sound = on; });
//   toggle->SetIsOnWithoutNotify(settings.sound);
//
// Template keys: those of Selectable, and "isOn", "graphic" (a path to an
// object with a Graphic), "group" (a path to an object with a ToggleGroup).
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void Load(TemplateContext& context) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    Graphic* loadedGraphic_ = nullptr;
    ToggleGroup* loadedGroup_ = nullptr;
};

} // namespace engine
