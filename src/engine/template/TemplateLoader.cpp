/*
 * Turns a template's JSON into a tree of game objects. Parsed() fetches and caches the file,
 * InstantiateJson() makes an inactive root, and Build() fills it and calls itself for the
 * children, pulling in nested templates through the same cache. Each nested template gets a
 * TemplateContext of its own, finished before the outer entry's overrides load. The root is
 * switched on last, and a JSON type error during the build discards the whole tree.
 */
#include "engine/template/TemplateLoader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateContext.h"

namespace engine {
namespace {

// Stops a template that nests itself from recursing without end. The root is at depth 0 and only
// entries with "template" add a level, so level 15 is still built and level 16 is refused.
constexpr int kMaxNesting = 16;

// Accepts exactly two numbers and leaves `out` untouched otherwise, so a missing or malformed pair
// makes the caller skip its setter.
bool ReadPair(const nlohmann::json& rect, const char* key, Vec2& out)
{
    auto it = rect.find(key);
    if (it == rect.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// Absent keys change nothing, which lets Build() apply a nested template's rect first and the
// outer entry's on top. Order matters: "stretch" goes first so explicit keys can adjust it, and
// "anchor" comes after "anchorMin" and "anchorMax" and so replaces both.
void ApplyRect(GameObject& object, const nlohmann::json& rect)
{
    if (!rect.is_object())
        return;
    if (rect.value("stretch", false))
        object.SetStretch();
    Vec2 v;
    if (ReadPair(rect, "anchorMin", v))
        object.SetAnchorMin(v);
    if (ReadPair(rect, "anchorMax", v))
        object.SetAnchorMax(v);
    if (ReadPair(rect, "anchor", v))
        object.SetAnchors(v, v);
    if (ReadPair(rect, "pivot", v))
        object.SetPivot(v);
    if (ReadPair(rect, "size", v))
        object.SetSizeDelta(v);
    if (ReadPair(rect, "pos", v))
        object.SetAnchoredPosition(v);
    if (ReadPair(rect, "scale", v))
        object.SetLocalScale(v);
    if (auto it = rect.find("rotation"); it != rect.end() && it->is_number())
        object.SetLocalRotation(it->get<float>());
}

// "component" names the type; "type" is taken when it is absent (components
// whose own fields include a "type", such as Image, need "component").
std::string ComponentTypeOf(const nlohmann::json& entry)
{
    if (!entry.is_object())
        return {};
    if (auto it = entry.find("component"); it != entry.end() && it->is_string())
        return it->get<std::string>();
    if (auto it = entry.find("type"); it != entry.end() && it->is_string())
        return it->get<std::string>();
    return {};
}

} // namespace

// The pointer stays good while Build() recurses and loads more templates, because map insertions
// do not move the documents; it lasts until ClearCache(). Failures are not cached, so a later call
// looks for the file again.
const nlohmann::json* TemplateLoader::Parsed(std::string_view name)
{
    if (auto it = cache_.find(name); it != cache_.end())
        return it->second.get();
    std::string path = "templates/" + std::string(name) + ".json";
    auto text = Assets::Get().GetText(path);
    if (!text) {
        LogWarning("template ", name, ": file ", path, " not found");
        return nullptr;
    }
    try {
        auto parsed = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text));
        if (!parsed->is_object()) {
            LogWarning("template ", name, ": ", path, " is not a JSON object");
            return nullptr;
        }
        // Taken before the move below empties `parsed`.
        auto* raw = parsed.get();
        cache_.emplace(std::string(name), std::move(parsed));
        return raw;
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte names the position; the message carries line and column.
        LogWarning("template ", name, ": ", path, " does not parse at byte ", e.byte, ": ", e.what());
        return nullptr;
    }
}

GameObject* TemplateLoader::Instantiate(std::string_view name, GameObject* parent)
{
    const nlohmann::json* data = Parsed(name);
    if (!data)
        return nullptr;
    return InstantiateJson(*data, name, parent);
}

GameObject* TemplateLoader::InstantiateJson(const nlohmann::json& data, std::string_view name, GameObject* parent)
{
    // Built inactive, so every component has its fields and references before it wakes.
    GameObject* root = nullptr;
    try {
        root = engine_.CreateObject(data.value("name", std::string(name)), parent);
        root->SetActive(false);
        TemplateContext context(std::string(name), root);
        Build(data, nullptr, context, 0);
        context.Finish();
        root->SetActive(data.value("active", true));
        return root;
    } catch (const nlohmann::json::exception& e) {
        // A member of the wrong kind (a damaged or replaced file): nothing of it is woken or kept.
        LogWarning("template ", name, ": ", e.what(), "; nothing is built");
        if (root)
            engine_.Destroy(root);
        return nullptr;
    }
}

// `data` is the entry itself; `body` supplies components and children and is either the same JSON
// or the named template's. A null parent means filling context.Root(). A null result skips one
// entry, and its siblings are still built.
GameObject* TemplateLoader::Build(const nlohmann::json& data, GameObject* parent, TemplateContext& context, int depth)
{
    if (!data.is_object()) {
        LogWarning("template ", context.TemplateName(), ": an object entry is not a JSON object");
        return nullptr;
    }
    const nlohmann::json* body = &data;
    if (auto it = data.find("template"); it != data.end() && it->is_string()) {
        if (depth >= kMaxNesting) {
            LogWarning("template ", context.TemplateName(), ": nesting deeper than ", kMaxNesting);
            return nullptr;
        }
        body = Parsed(it->get<std::string>());
        if (!body)
            return nullptr;
    }

    // The entry's name wins over the template's: { "template": "Poker", "name": "Poker_0" } gives
    // Poker_0.
    GameObject* object =
        parent ? engine_.CreateObject(data.value("name", body->value("name", std::string("GameObject"))), parent)
               : context.Root();
    // The root's "active" is left to InstantiateJson(), since switching the root on here would
    // wake components before the tree is finished.
    if (parent) {
        if (auto it = data.find("active"); it != data.end() && it->is_boolean())
            object->SetActive(it->get<bool>());
        else if (auto b = body->find("active"); b != body->end() && b->is_boolean())
            object->SetActive(b->get<bool>());
    } else if (body != &data) {
        object->SetName(data.value("name", body->value("name", object->Name())));
    }
    if (auto it = body->find("rect"); it != body->end())
        ApplyRect(*object, *it);
    // Applied second, key by key: if the template sets "size" and "pos" and the entry only "pos",
    // the template's size stays.
    if (body != &data)
        if (auto it = data.find("rect"); it != data.end())
            ApplyRect(*object, *it);

    // A nested template resolves its own references against its own root.
    std::unique_ptr<TemplateContext> inner;
    TemplateContext* bodyContext = &context;
    if (body != &data) {
        inner = std::make_unique<TemplateContext>(data["template"].get<std::string>(), object);
        bodyContext = inner.get();
    }
    // Components load before this object's children are created, so a Load() cannot count on
    // finding them yet.
    if (auto it = body->find("components"); it != body->end() && it->is_array()) {
        for (auto& entry : *it) {
            std::string type = ComponentTypeOf(entry);
            Component* component = object->AddComponentByName(type);
            if (!component) {
                LogWarning("template ", bodyContext->TemplateName(), ": ", object->Path(),
                           ": unknown component type \"", type, "\"");
                continue;
            }
            bodyContext->Enter(object, &entry);
            component->Load(*bodyContext);
        }
    }
    // Plain children keep the depth. contains() is false for a child that is not an object, which
    // Build() then logs and skips.
    if (auto it = body->find("children"); it != body->end() && it->is_array())
        for (auto& child : *it)
            Build(child, object, *bodyContext, depth + (child.contains("template") ? 1 : 0));
    if (inner)
        inner->Finish();

    // The outer template's overrides of the nested one's components, by path and type.
    if (body != &data)
        if (auto it = data.find("set"); it != data.end() && it->is_array())
            for (auto& entry : *it) {
                if (!entry.is_object())
                    continue;
                // These load through the outer context, after the inner one is finished. A path or
                // type that matches nothing is passed over without a log line, and only the first
                // component of the type is loaded again.
                std::string type = ComponentTypeOf(entry);
                GameObject* target = object->Find(entry.value("path", std::string()));
                if (!target)
                    continue;
                for (auto& c : target->Components())
                    if (c->TypeName() == type) {
                        context.Enter(target, &entry);
                        c->Load(context);
                        break;
                    }
            }
    return object;
}

} // namespace engine
