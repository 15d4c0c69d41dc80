#pragma once
// Walks the tree in drawing order: root canvases by sortingOrder, nested
// canvases with overrideSorting at their own order, everything else in
// sibling order. The same list serves the raycast (topmost = drawn last).
// PartialRedraw keeps it between frames to redraw only what changed.
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace engine {

class Engine;
class Graphic;
class Renderer;

struct DrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1;             // the canvas groups' opacity above it
    std::optional<Rect> clip;    // world pixels
    bool receivesTouches = true; // under an enabled GraphicRaycaster, no group blocking it
    Rect worldRect;              // the graphic's object's world bounds (GameObject::WorldRect)
};

class SceneRenderer {
public:
    static std::vector<DrawItem> Collect(Engine& engine);
    static void Draw(Engine& engine, Renderer& renderer);
    static Color clearColor;
};

} // namespace engine
