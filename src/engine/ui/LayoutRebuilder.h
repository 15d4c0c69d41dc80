#pragma once
// Layout groups mark themselves here when their children or sizes change;
// the engine rebuilds every marked layout once per frame, after LateUpdate,
// parents before children.
//
//   class HorizontalLayoutGroup : public Component, public LayoutController { ... };
//   LayoutRebuilder::MarkForRebuild(gameObject());
#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void RebuildLayout() = 0;
};

class LayoutRebuilder {
public:
    static void MarkForRebuild(GameObject* object);
    static void RebuildAll(Engine& engine);
    static bool HasPending(const Engine& engine);
};

} // namespace engine
