#pragma once
// The start-up object: opens the deal tables and the card faces, then the
// table screen that fits the window's shape.
#include "engine/core/ComponentRegistry.h"
#include "engine/routine/Routine.h"

#include <string>

class SoliatireApp : public engine::Component {
    ENGINE_COMPONENT(SoliatireApp)
public:
    void Start() override;

    // "Vertical/PlayScene", "Horizontal/PlayScene" or "Horizontal_4_3/PlayScene" for a window shape.
    static std::string TableTemplateFor(float width, float height);
    // Loads the face set in use from the shipped package, or the built-in faces.
    static void LoadFaceSet();

private:
    engine::Routine Run();
};
