/*
 * Turns the object tree into one back-to-front list of graphics and draws it. Collect walks each
 * root depth first, and Walk files the enabled graphics under the layer of the nearest canvas that
 * sorts on its own. The layers are then sorted and joined. The walk state is passed by value, so
 * what an object changes reaches its subtree but not its siblings; the layer list is shared by the
 * whole walk.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color SceneRenderer::clearColor{0, 0, 0, 1};

namespace {

struct Layer {
    int order;
    size_t sequence;
    std::vector<DrawItem> items;
};

struct WalkState {
    float alpha = 1;
    std::optional<Rect> clip;
    bool touches = false;
    // The parent's world matrix and rectangle in its own space (empty above a root).
    Affine parentWorld;
    Rect parentLocal;
};

void Walk(GameObject& object, WalkState state, size_t layerIndex, std::vector<Layer>& layers)
{
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.ActiveSelf() || object.IsDestroyed())
        return;
    Vec2 anchorMin = object.AnchorMin(), anchorMax = object.AnchorMax(), pivot = object.Pivot();
    // Anchors 0 to 1 in a parent 200 wide with a size delta of -20 give 180; equal anchors give
    // the size delta alone.
    Vec2 size = (anchorMax - anchorMin).Scale(state.parentLocal.Size()) + object.SizeDelta();
    // The pivot is the origin of local space: width 180 with pivot 0.5 starts at x = -90.
    Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Vec2 reference{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    Vec2 position = state.parentLocal.Min() + reference.Scale(state.parentLocal.Size()) + object.AnchoredPosition();
    Affine world = state.parentWorld * Affine::TRS(position, object.LocalRotation(), object.LocalScale());
    // GameObject::WorldRect works its way up the tree for every object (cards lie
    // on cards, twenty deep); the walk has the parent's figures at hand.
    Rect worldRect = world.ApplyBounds(local);
    state.parentWorld = world;
    state.parentLocal = local;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        if (canvas->IsRoot() || canvas->overrideSorting) {
            layers.push_back({canvas->sortingOrder, layers.size(), {}});
            // An index, not a reference, because a canvas further down may grow the vector and
            // move its layers.
            layerIndex = layers.size() - 1;
        }
        if (auto* raycaster = object.GetComponent<GraphicRaycaster>())
            state.touches = raycaster->Enabled();
        else if (canvas->IsRoot())
            state.touches = false;
    }
    // An object may carry several groups (its own fade and a button's dimming); they multiply.
    float alphaHere = 1;
    bool ignoreParents = false;
    for (auto& component : object.Components()) {
        auto* group = dynamic_cast<CanvasGroup*>(component.get());
        if (!group || !group->Enabled())
            continue;
        alphaHere *= group->Alpha();
        ignoreParents = ignoreParents || group->ignoreParentGroups;
        if (!group->blocksRaycasts || !group->interactable)
            state.touches = false;
    }
    // Groups of 0.5 and 0.8 under an inherited 0.5 give 0.2, or 0.4 when one of them ignores its
    // parents.
    state.alpha = ignoreParents ? alphaHere : state.alpha * alphaHere;
    // Runs before the mask below narrows the clip, so a mask cuts its children but not its own
    // object's graphics.
    for (auto& component : object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->Enabled())
            layers[layerIndex].items.push_back({graphic, state.alpha, state.clip, state.touches, worldRect});
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled())
        state.clip = state.clip ? Rect::Intersect(*state.clip, worldRect) : worldRect;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Walk(*object.Child(i), state, layerIndex, layers);
}

} // namespace

std::vector<DrawItem> SceneRenderer::Collect(Engine& engine)
{
    std::vector<Layer> layers;
    // Must stay at index 0, the layer each root's walk starts in.
    layers.push_back({-1000000, 0, {}}); // objects that are under no canvas
    for (auto& root : engine.Roots())
        Walk(*root, {}, 0, layers);
    // Equal orders keep the order the walk met them: 5, 0, 5 becomes 0, first 5, second 5.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    std::vector<DrawItem> items;
    for (auto& layer : layers)
        items.insert(items.end(), layer.items.begin(), layer.items.end());
    return items;
}

void SceneRenderer::Draw(Engine& engine, Renderer& renderer)
{
    renderer.Begin(clearColor);
    DrawContext context(renderer, engine.ScreenSize());
    for (auto& item : Collect(engine)) {
        context.alpha = item.alpha;
        context.clip = item.clip;
        // Masks that do not overlap can leave an empty clip, under which nothing would show.
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0))
            continue;
        item.graphic->Draw(context);
    }
    renderer.End();
}

} // namespace engine
