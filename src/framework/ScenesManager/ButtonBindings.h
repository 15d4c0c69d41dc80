#pragma once
// Which button of a screen template calls which of the screen's handlers,
// as data in the template instead of code:
//
//   { "component": "NewGameCanvas",
//     "clicks": { "Canvas/Panel/Random_Game_Btn": "Random_Game_Btn_Click", ... } }
//
//   void NewGameCanvas::Load(TemplateContext& c) { clicks_.Load(c); }
//   void NewGameCanvas::BaseStart()
//   {
//       clicks_.Bind(gameObject(), this, {{"Random_Game_Btn_Click", &NewGameCanvas::Random_Game_Btn_Click}});
//   }
//
// A path that names no button, or a handler the screen does not have, is
// logged once and left unbound.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class TemplateContext;
}

namespace Corvane::ScenesManager {

class ButtonBindings {
public:
    template <typename Screen> struct Handler {
        std::string_view name;
        void (Screen::*call)();
    };

    // Reads the template's object of button paths to handler names.
    void Load(const engine::TemplateContext& context, std::string_view key = "clicks");

    // Adds a listener to every named button; once, however often it is called.
    template <typename Screen>
    void Bind(engine::GameObject* root, Screen* screen, const std::vector<Handler<Screen>>& handlers)
    {
        if (bound_)
            return;
        bound_ = true;
        for (const auto& [path, name] : paths_) {
            engine::Button* button = FindButton(root, path, name);
            if (!button)
                continue;
            bool known = false;
            for (const auto& handler : handlers)
                if (handler.name == name) {
                    button->AddListener([screen, call = handler.call] { (screen->*call)(); });
                    known = true;
                    break;
                }
            if (!known)
                WarnUnknown(root, name);
        }
    }

private:
    engine::Button* FindButton(engine::GameObject* root, const std::string& path, const std::string& handler) const;
    void WarnUnknown(engine::GameObject* root, const std::string& handler) const;

    std::vector<std::pair<std::string, std::string>> paths_;
    bool bound_ = false;
};

} // namespace Corvane::ScenesManager
