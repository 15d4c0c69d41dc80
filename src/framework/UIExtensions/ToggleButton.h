#pragma once
// A two-look switch on one picture (a rating star, a ticked reason): each
// press flips IsOn, shows SpriteOn or SpriteOff and raises onChanged.
//
//   star->onChanged.AddListener([this, i] { UpdateStar(i); });
//   star->SetState(true);
//
// Template keys: "SpriteOn", "SpriteOff" (sprite names), "_selectTransform"
// (the path of the object that takes the presses; the component's own
// object when absent). The picture is the component's own object's Image.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"

#include <memory>

namespace engine {
class GameObject;
class Image;
struct Sprite;
} // namespace engine

namespace Corvane::UIExtensions {

class ToggleButton : public engine::Component {
    ENGINE_COMPONENT(ToggleButton)
public:
    std::shared_ptr<engine::Sprite> SpriteOn;
    std::shared_ptr<engine::Sprite> SpriteOff;
    engine::GameObject* _selectTransform = nullptr;
    engine::UiEvent<> onChanged;

    bool IsOn() const { return isOn_; }
    void SetState(bool state);

    void Load(engine::TemplateContext& context) override;
    // A toggle made in code wires itself here; a template's once its paths resolve.
    void Awake() override
    {
        if (!fromTemplate_)
            Wire();
    }

private:
    void Wire();
    void Press();

    engine::Image* image_ = nullptr;
    bool isOn_ = false;
    bool wired_ = false;
    bool fromTemplate_ = false;
};

} // namespace Corvane::UIExtensions
