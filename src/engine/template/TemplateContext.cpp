/*
 * Reads typed values from the JSON entry that Enter made current, giving the fallback when a key
 * is absent and also warning when its value has the wrong kind. References are not looked up while
 * reading, since the object they name may not be built yet: the path is copied into an action
 * queued in later_. Finish runs that queue in order once the tree exists. The context and the
 * fields passed by reference must therefore stay alive and in place until Finish returns.
 */
#include "engine/template/TemplateContext.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Null means no data, data that is not an object, or no such key. A key stored as JSON null still
// yields a pointer, so Has reports it and the typed readers warn about it. The pointer refers into
// the caller's document.
const nlohmann::json* Member(const nlohmann::json* data, std::string_view key)
{
    if (!data || !data->is_object())
        return nullptr;
    auto it = data->find(key);
    return it == data->end() ? nullptr : &*it;
}
} // namespace

void TemplateContext::Warn(std::string_view what) const
{
    LogWarning("template ", templateName_, ": ", object_ ? object_->Path() : std::string("?"), ": ", what);
}

bool TemplateContext::Has(std::string_view key) const { return Member(data_, key) != nullptr; }

bool TemplateContext::Bool(std::string_view key, bool fallback) const
{
    auto* v = Member(data_, key);
    if (!v)
        return fallback;
    if (!v->is_boolean()) {
        Warn(std::string(key) + " is not a boolean");
        return fallback;
    }
    return v->get<bool>();
}

int TemplateContext::Int(std::string_view key, int fallback) const
{
    auto* v = Member(data_, key);
    if (!v)
        return fallback;
    if (!v->is_number()) {
        Warn(std::string(key) + " is not a number");
        return fallback;
    }
    // A fraction is cut toward zero: 2.7 reads as 2.
    return static_cast<int>(v->get<double>());
}

float TemplateContext::Float(std::string_view key, float fallback) const
{
    auto* v = Member(data_, key);
    if (!v)
        return fallback;
    if (!v->is_number()) {
        Warn(std::string(key) + " is not a number");
        return fallback;
    }
    return v->get<float>();
}

std::string TemplateContext::String(std::string_view key, std::string_view fallback) const
{
    auto* v = Member(data_, key);
    if (!v)
        return std::string(fallback);
    if (!v->is_string()) {
        Warn(std::string(key) + " is not a text");
        return std::string(fallback);
    }
    return v->get<std::string>();
}

Vec2 TemplateContext::Vector2(std::string_view key, Vec2 fallback) const
{
    auto* v = Member(data_, key);
    if (!v)
        return fallback;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Warn(std::string(key) + " is not a pair of numbers");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

Color TemplateContext::ColorValue(std::string_view key, Color fallback) const
{
    auto* v = Member(data_, key);
    if (!v)
        return fallback;
    Color color;
    if (v->is_string() && Color::FromHex(v->get<std::string>(), color))
        return color;
    Warn(std::string(key) + " is not a colour (#rrggbb or #rrggbbaa)");
    return fallback;
}

std::vector<std::string> TemplateContext::Strings(std::string_view key) const
{
    std::vector<std::string> out;
    auto* v = Member(data_, key);
    if (!v)
        return out;
    if (!v->is_array()) {
        Warn(std::string(key) + " is not a list");
        return out;
    }
    // Items that are not text are skipped without a warning, so later ones move up: ["a", 3, "b"]
    // gives "a", "b".
    for (auto& item : *v)
        if (item.is_string())
            out.push_back(item.get<std::string>());
    return out;
}

std::shared_ptr<Sprite> TemplateContext::SpriteValue(std::string_view key) const
{
    std::string name = String(key);
    // An absent, empty or wrongly typed name ends here, without asking Assets.
    if (name.empty())
        return nullptr;
    return Assets::Get().GetSprite(name);
}

GameObject* TemplateContext::Resolve(std::string_view path) const
{
    // Only one "@" is dropped, so "@" alone names the root.
    if (!path.empty() && path.front() == '@')
        path.remove_prefix(1);
    if (path.empty() || path == ".")
        return root_;
    return root_->Find(path);
}

void TemplateContext::RefObject(std::string_view key, GameObject*& field)
{
    // An absent key leaves the field as it was, but a path that names nothing sets it to null.
    RefObjectThen(key, [&field](GameObject* o) { field = o; });
}

void TemplateContext::RefObjects(std::string_view key, std::vector<GameObject*>& field)
{
    RefObjectsThen(key, [&field](std::vector<GameObject*> objects) { field = std::move(objects); });
}

void TemplateContext::RefObjectThen(std::string_view key, std::function<void(GameObject*)> then)
{
    if (!Has(key))
        return;
    std::string path = String(key);
    // Captured now because Enter will have moved object_ on by the time the action runs; the
    // warning must name the object that held the reference.
    GameObject* at = object_;
    later_.push_back([this, path, at, then = std::move(then)] {
        GameObject* found = Resolve(path);
        if (!found)
            LogWarning("template ", templateName_, ": ", at->Path(), ": reference ", path, " names nothing");
        then(found);
    });
}

void TemplateContext::RefObjectsThen(std::string_view key, std::function<void(std::vector<GameObject*>)> then)
{
    if (!Has(key))
        return;
    std::vector<std::string> paths = Strings(key);
    GameObject* at = object_;
    later_.push_back([this, paths, at, then = std::move(then)] {
        std::vector<GameObject*> found;
        for (auto& path : paths) {
            GameObject* o = Resolve(path);
            if (!o)
                LogWarning("template ", templateName_, ": ", at->Path(), ": reference ", path, " names nothing");
            // Null is kept for a path that names nothing, so the result lines up index by index
            // with the paths.
            found.push_back(o);
        }
        then(std::move(found));
    });
}

void TemplateContext::Finish()
{
    // Resolving may queue more (a component reading others); run until none are left.
    for (size_t i = 0; i < later_.size(); ++i) {
        // Moved out before the call: an action that queues another may make later_ reallocate,
        // which would move the running function from under itself.
        auto action = std::move(later_[i]);
        action();
    }
    later_.clear();
}

} // namespace engine
