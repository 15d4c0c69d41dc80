#include "framework/ScenesManager/CanvasLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Canvas.h"

namespace Corvane::ScenesManager {
namespace {

// The order the object is drawn at now: that of the nearest layer above it
// that sorts on its own (a nested layer without its own order draws with its parent's).
int OrderAbove(const engine::GameObject* object)
{
    for (const engine::GameObject* o = object->Parent(); o; o = o->Parent())
        if (auto* canvas = o->GetComponent<engine::Canvas>(); canvas && (canvas->IsRoot() || canvas->overrideSorting))
            return canvas->sortingOrder;
    return 0;
}

} // namespace

void CanvasLayer::Load(engine::TemplateContext& c) { sorting_order = c.Int("sorting_order", sorting_order); }

void CanvasLayer::Start()
{
    int order = OrderAbove(gameObject()) + sorting_order;
    auto* own = gameObject()->GetComponent<engine::Canvas>();
    if (!own)
        own = gameObject()->AddComponent<engine::Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = order;
    GetEngine().MarkDirty();
}

} // namespace Corvane::ScenesManager
