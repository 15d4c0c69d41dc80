#pragma once
// The one stack of screens: the base screen at the bottom (the table) and
// popups over it. Popups dim what is under them with the shared backdrop,
// pause the screen they cover, and take the back key first.
//
//   auto& scenes = MySceneManager::Get();
//   scenes.Navigation("Vertical/PlayScene");                 // replaces the whole stack
//   auto* set = scenes.PopupAuto<SetCanvas>("{0}/SetPopup"); // "{0}" -> Vertical / Horizontal
//   scenes.Popup("{0}/...", std::make_shared<EmptyEffect>()); // keeps the screen below on view
//   scenes.Close();                                          // the top popup; never the base screen
//
// A name without a template opens nothing: one log line and null, and the
// stack stays as it was.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/Helpers/SingletonClass.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/NavigationEffect.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvane::ScenesManager {

class MySceneManager : public Helpers::SingletonClass<MySceneManager> {
public:
    using Effect = std::shared_ptr<NavigationEffect>;

    // Bottom (the base screen) to top.
    std::vector<engine::Ref<BaseScene>> play_scenes;

    // Replaces the whole stack with the screen made from the template.
    template <typename T = BaseScene> T* Navigation(std::string_view name, Effect effect = nullptr)
    {
        return static_cast<T*>(NavigationFrom({name, nullptr}, std::move(effect), &Take<T>));
    }
    // The same from a template already in hand.
    template <typename T = BaseScene>
    T* Navigation(const nlohmann::json& loaded, std::string_view name, Effect effect = nullptr)
    {
        return static_cast<T*>(NavigationFrom({name, &loaded}, std::move(effect), &Take<T>));
    }
    // Opens a popup on top.
    template <typename T = BaseScene> T* Popup(std::string_view name, Effect effect = nullptr)
    {
        return static_cast<T*>(PopupFrom({name, nullptr}, std::move(effect), &Take<T>));
    }
    template <typename T = BaseScene>
    T* Popup(const nlohmann::json& loaded, std::string_view name, Effect effect = nullptr)
    {
        return static_cast<T*>(PopupFrom({name, &loaded}, std::move(effect), &Take<T>));
    }
    // Popup with "{0}" in the name filled by the current orientation.
    template <typename T = BaseScene> T* PopupAuto(std::string_view name, Effect effect = nullptr)
    {
        return Popup<T>(FillOrientation(name), std::move(effect));
    }

    // Closes the top screen, unless only the base screen is open.
    void Close(Effect effect = nullptr);
    // Closes from the top until only the base screen is left.
    void CloseAll(Effect effect = nullptr);
    int SceneCount();
    BaseScene* GetTopScene();

    // "{0}" becomes "Horizontal" when the orientation manager says landscape, otherwise "Vertical".
    static std::string FillOrientation(std::string_view name);

    // Whether a template of this name can be made.
    static bool HasTemplate(std::string_view name);

private:
    struct Source {
        std::string_view name;
        const nlohmann::json* loaded;
    };
    using Taker = BaseScene* (*)(engine::GameObject*);

    template <typename T> static BaseScene* Take(engine::GameObject* object)
    {
        static_assert(std::is_base_of_v<BaseScene, T>, "a screen component derives from BaseScene");
        T* scene = object->GetComponent<T>();
        return scene ? scene : object->AddComponent<T>();
    }

    BaseScene* NavigationFrom(Source source, Effect effect, Taker take);
    BaseScene* PopupFrom(Source source, Effect effect, Taker take);
    BaseScene* MakeScene(Source source, const Effect& effect, Taker take);
    bool CanMake(Source source) const;
    void UpdateLayer();
    // Forgets screens whose objects were destroyed behind the stack's back.
    void DropDeadScenes();
};

} // namespace Corvane::ScenesManager
