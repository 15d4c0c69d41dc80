#pragma once
// The start-up object: opens the deal tables and the card faces, then the
// table screen that fits the window's shape. It stays for the whole run and
// replaces the table screen when the window changes shape (the device
// turns): the game is saved, the screen destroyed, and the next template
// restores the game.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <string>

namespace engine {
class GameObject;
}

class SoliatireApp : public engine::Component {
    ENGINE_COMPONENT(SoliatireApp)
public:
    // A window being dragged reports many sizes; the table is switched once
    // the size has rested this long (real seconds).
    static constexpr double kResizeSettleSeconds = 0.25;

    void Awake() override;
    void Start() override;
    void OnRectTransformDimensionsChange() override;

    // "Vertical/PlayScene", "Horizontal/PlayScene" or "Horizontal_4_3/PlayScene" for a window shape.
    static std::string TableTemplateFor(float width, float height);
    // Loads the face set in use from the shipped package, or the built-in faces.
    static void LoadFaceSet();

    // Opens the table screen for the window's current shape, unless it is
    // the one open; a table in play is saved before it is replaced.
    void UpdateOrientation();
    // The template chosen for the open table screen; empty before start-up opens one.
    const std::string& TableTemplate() const { return tableTemplate_; }

private:
    engine::Routine Run();
    engine::Routine SwitchWhenSettled();

    std::string tableTemplate_;
    engine::Ref<engine::GameObject> table_;
    double lastResize_ = 0;
    bool switchPending_ = false;
};
