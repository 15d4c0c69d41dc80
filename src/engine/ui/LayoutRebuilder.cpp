/*
 * Keeps a queue, held by the engine, of objects whose layout must run again. Marking adds an
 * object at most once and dirties the engine. RebuildAll then empties the queue in passes, and
 * whatever a rebuild marks meanwhile waits for the next pass. After four passes the remainder
 * stays queued, so layouts that keep marking each other cannot hang the frame.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

int Depth(const GameObject* o)
{
    int depth = 0;
    for (; o; o = o->Parent())
        ++depth;
    return depth;
}

} // namespace

void LayoutRebuilder::MarkForRebuild(GameObject* object)
{
    if (!object)
        return;
    auto& pending = object->GetEngine().LayoutPending();
    if (std::none_of(pending.begin(), pending.end(), [&](auto& r) { return r.Get() == object; }))
        pending.push_back(object);
    object->GetEngine().MarkDirty();
}

void LayoutRebuilder::RebuildAll(Engine& engine)
{
    auto& pending = engine.LayoutPending();
    // Rebuilding may mark children; a few passes settle nested layouts.
    for (int pass = 0; pass < 4 && !pending.empty(); ++pass) {
        // Emptied before any layout runs, so that RebuildLayout can mark objects without changing
        // the list being walked.
        auto batch = std::move(pending);
        pending.clear();
        std::vector<GameObject*> objects;
        for (auto& r : batch)
            if (GameObject* o = r.Get(); o && o->ActiveInHierarchy())
                objects.push_back(o);
        // A root has depth 1 and its child 2; equal depths keep the order of marking.
        std::stable_sort(objects.begin(), objects.end(), [](auto* a, auto* b) { return Depth(a) < Depth(b); });
        for (GameObject* o : objects)
            for (auto& c : o->Components())
                if (auto* layout = dynamic_cast<LayoutController*>(c.get()); layout && c->Enabled())
                    layout->RebuildLayout();
    }
}

bool LayoutRebuilder::HasPending(const Engine& engine)
{
    auto& pending = engine.LayoutPending();
    return std::any_of(pending.begin(), pending.end(), [](auto& r) { return r.Get() != nullptr; });
}

} // namespace engine
