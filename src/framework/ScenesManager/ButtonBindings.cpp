/*
 * Turns the template's click table into pairs of button path and handler name, then gives Bind its
 * button lookup and its warnings. Load has to run before Bind: Bind walks the stored pairs a
 * single time, so a later Load changes the list but wires nothing.
 */
#include "framework/ScenesManager/ButtonBindings.h"

#include "engine/core/Log.h"
#include "engine/template/TemplateContext.h"

#include <nlohmann/json.hpp>

namespace Corvane::ScenesManager {

void ButtonBindings::Load(const engine::TemplateContext& context, std::string_view key)
{
    // Cleared before the key is looked up, so a template without the key leaves no pairs from an
    // earlier load.
    paths_.clear();
    if (!context.Has(key))
        return;
    const nlohmann::json& clicks = context.Data().at(std::string(key));
    if (!clicks.is_object()) {
        context.Warn(std::string(key) + " must map button paths to handler names");
        return;
    }
    for (auto it = clicks.begin(); it != clicks.end(); ++it)
        if (it.value().is_string())
            paths_.emplace_back(it.key(), it.value().get<std::string>());
        else
            context.Warn("the handler of " + it.key() + " must be a name");
}

engine::Button* ButtonBindings::FindButton(engine::GameObject* root, const std::string& path,
                                           const std::string& handler) const
{
    engine::GameObject* object = root->Find(path);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button)
        engine::LogWarning(root->Name(), ": ", path, " is no button; ", handler, " stays unbound");
    return button;
}

void ButtonBindings::WarnUnknown(engine::GameObject* root, const std::string& handler) const
{
    engine::LogWarning(root->Name(), " has no handler ", handler);
}

} // namespace Corvane::ScenesManager
