// A screen template's text, parsed as the template loader parses a file and
// built on an engine with the game's components registered.
#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/template/TemplateLoader.h"
#include "framework/RegisterFrameworkComponents.h"
#include "game/RegisterGameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Installed();
    static engine::Engine& engine = []() -> engine::Engine& {
        Corvane::RegisterFrameworkComponents();
        RegisterGameComponents();
        static engine::Engine made;
        return made;
    }();
    auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return 0;
    if (engine::GameObject* built = engine.Templates().InstantiateJson(json, "fuzz", nullptr)) {
        engine.Step(1.0 / 60);
        engine.Destroy(built);
    }
    engine.EndFrame();
    return 0;
}
