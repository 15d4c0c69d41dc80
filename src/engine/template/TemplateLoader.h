#pragma once
// Screen templates: JSON files under "templates/" instantiated by name.
//
//   GameObject* toast = engine.Templates().Instantiate("toast_message_ui", canvas);
//
// A template file:
//   { "name": "Toast", "active": true,
//     "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//               "size": [0,0], "pos": [0,0], "scale": [1,1], "rotation": 0 },
//     "components": [ { "component": "Image", "sprite": "toast_bg", "color": "#000000c0" } ],
//     "children": [ { "name": "Text", ... }, { "template": "Poker", "name": "Poker_0" } ] }
// "component" names a component's type ("type" also works for types that have
// no field of that name). A child with "template" instantiates that template in place (its own
// "name", "active" and "rect" entries override the template's). "stretch": true
// is a rect that fills the parent.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;
class TemplateContext;

class TemplateLoader {
public:
    explicit TemplateLoader(Engine& engine) : engine_(engine) {}

    // Null (with one log line naming the file and the position) when the template
    // is missing or does not parse.
    GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
    // Builds from JSON already in hand.
    GameObject* InstantiateJson(const nlohmann::json& data, std::string_view name, GameObject* parent);
    // Whether `name` is a template that can be built (its file is found and parses).
    bool Exists(std::string_view name) { return Parsed(name) != nullptr; }
    // Starts decoding on worker threads the pictures that `name` and the
    // templates it nests show, so that building it finds them ready.
    void DecodePicturesAhead(std::string_view name);
    // Drops parsed templates, after the content changed.
    void ClearCache() { cache_.clear(); }

private:
    const nlohmann::json* Parsed(std::string_view name);
    GameObject* Build(const nlohmann::json& data, GameObject* parent, TemplateContext& context, int depth);
    void CollectSprites(const nlohmann::json& data, std::set<std::string>& names, int depth);

    Engine& engine_;
    std::map<std::string, std::shared_ptr<nlohmann::json>, std::less<>> cache_;
};

} // namespace engine
