#pragma once
// The first screen until the table opens on its own: a title and a button
// that answers with a sound and a toast.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {
class Button;
}

class StartScreen : public engine::Component {
    ENGINE_COMPONENT(StartScreen)
public:
    void Load(engine::TemplateContext& context) override;
    void Start() override;

private:
    void OnPlay();

    engine::Button* playButton_ = nullptr;
    std::string toastText_ = "Shuffling the deck...";
};
