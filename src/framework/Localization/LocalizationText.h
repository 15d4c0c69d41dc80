#pragma once
// Puts a localized text into the Text of its object, and puts it again when
// the object is enabled or the app comes back from the background, so the
// text follows a language changed meanwhile.
//
//   { "component": "Text", "fontSize": 34 },
//   { "component": "LocalizationText", "LocalizationKey": "Btn_Undo" }
//
//   label->LocalizationKey = "score_text";
//   label->SetText({"120"});                  // fills {0}
//
// Template keys: "LocalizationKey", "onAwake" (true: fill the text when the
// object is made), "args" (placeholder values to start with).
#include "engine/core/ComponentRegistry.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace Corvane {

class LocalizationText : public engine::Component {
    ENGINE_COMPONENT(LocalizationText)
public:
    bool onAwake = true;
    std::string LocalizationKey;
    engine::Text* text = nullptr;
    std::vector<std::string> args;
    bool setingText = false;

    void Load(engine::TemplateContext& context) override;
    void Awake() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

    void SetText(std::vector<std::string> values = {});
    // SetText again with the kept values, once SetText has run.
    void RefreshText();
    // The width the text element would need for its current text, in local units.
    float GetTextWidth();

protected:
    // The table the key is read from.
    virtual const std::string& TableFile() const;
    engine::Text* FindText();
};

} // namespace Corvane
