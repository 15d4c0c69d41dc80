#pragma once
// A pressable widget: a tap on it (press and release on it, without
// dragging) raises onClick, unless it is not interactable.
//
//   auto* play = canvas->Find("button_play")->GetComponent<Button>();
//   play->onClick.AddListener([this] { StartGame(); });
//   play->SetInteractable(false);              // greyed, taps ignored
//
// Template keys: those of Selectable.
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    UiEvent<> onClick;

    int AddListener(std::function<void()> listener) { return onClick.AddListener(std::move(listener)); }
    void RemoveAllListeners() { onClick.RemoveAllListeners(); }
    // A tap from code (scripts, keys): raises onClick when active and interactable.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace engine
