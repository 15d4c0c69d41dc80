#pragma once
// What a component sees while a template builds it: its JSON entry, typed
// readers with defaults, and references to other objects of the template by
// path (resolved once the whole tree exists).
//
//   void Button::Load(TemplateContext& c)
//   {
//       interactable_ = c.Bool("interactable", true);
//       c.RefComponent("targetGraphic", targetGraphic_);   // "@background" or "background"
//   }
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
struct Sprite;

class TemplateContext {
public:
    TemplateContext(std::string templateName, GameObject* root) : templateName_(std::move(templateName)), root_(root) {}

    const std::string& TemplateName() const { return templateName_; }
    GameObject* Root() const { return root_; }
    GameObject* Object() const { return object_; }
    const nlohmann::json& Data() const { return *data_; }

    bool Has(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback) const;
    int Int(std::string_view key, int fallback) const;
    float Float(std::string_view key, float fallback) const;
    std::string String(std::string_view key, std::string_view fallback = {}) const;
    Vec2 Vector2(std::string_view key, Vec2 fallback) const;
    Color ColorValue(std::string_view key, Color fallback) const;
    std::vector<std::string> Strings(std::string_view key) const;
    std::shared_ptr<Sprite> SpriteValue(std::string_view key) const;

    // The object a path names: relative to the template root, "" or "." is the
    // root itself; a leading "@" is allowed. Null when nothing matches.
    GameObject* Resolve(std::string_view path) const;

    // Resolved after the whole template is built; a path that names nothing logs once.
    void RefObject(std::string_view key, GameObject*& field);
    void RefObjects(std::string_view key, std::vector<GameObject*>& field);
    template <typename T> void RefComponent(std::string_view key, T*& field)
    {
        RefObjectThen(key, [&field](GameObject* o) { field = FindComponent<T>(o); });
    }
    template <typename T> void RefComponents(std::string_view key, std::vector<T*>& field)
    {
        RefObjectsThen(key, [&field](std::vector<GameObject*> objects) {
            field.clear();
            for (auto* o : objects)
                field.push_back(FindComponent<T>(o));
        });
    }
    // Runs after references resolve.
    void Later(std::function<void()> action) { later_.push_back(std::move(action)); }

    // Used by the loader.
    void Enter(GameObject* object, const nlohmann::json* data)
    {
        object_ = object;
        data_ = data;
    }
    void Finish();
    void Warn(std::string_view what) const;

private:
    template <typename T> static T* FindComponent(GameObject* o);
    void RefObjectThen(std::string_view key, std::function<void(GameObject*)> then);
    void RefObjectsThen(std::string_view key, std::function<void(std::vector<GameObject*>)> then);

    std::string templateName_;
    GameObject* root_;
    GameObject* object_ = nullptr;
    const nlohmann::json* data_ = nullptr;
    std::vector<std::function<void()>> later_;
};

} // namespace engine

#include "engine/core/GameObject.h"

template <typename T> T* engine::TemplateContext::FindComponent(GameObject* o)
{
    return o ? o->GetComponent<T>() : nullptr;
}
