#include "engine/render/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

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
};

void Walk(GameObject& object, WalkState state, size_t layerIndex, std::vector<Layer>& layers)
{
    if (!object.ActiveSelf() || object.IsDestroyed())
        return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        if (canvas->IsRoot() || canvas->overrideSorting) {
            layers.push_back({canvas->sortingOrder, layers.size(), {}});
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
    state.alpha = ignoreParents ? alphaHere : state.alpha * alphaHere;
    for (auto& component : object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->Enabled())
            layers[layerIndex].items.push_back({graphic, state.alpha, state.clip, state.touches});
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
        Rect r = object.WorldRect();
        state.clip = state.clip ? Rect::Intersect(*state.clip, r) : r;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Walk(*object.Child(i), state, layerIndex, layers);
}

} // namespace

std::vector<DrawItem> SceneRenderer::Collect(Engine& engine)
{
    std::vector<Layer> layers;
    layers.push_back({-1000000, 0, {}}); // objects that are under no canvas
    for (auto& root : engine.Roots())
        Walk(*root, {}, 0, layers);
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
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0))
            continue;
        item.graphic->Draw(context);
    }
    renderer.End();
}

void SceneRenderer::DrawRegion(Engine& engine, Renderer& renderer, Rect region)
{
    Vec2 screen = engine.ScreenSize();
    // Whole pixels, with a margin for filtering at the edges.
    float x0 = std::floor(region.x) - 2, y0 = std::floor(region.y) - 2;
    float x1 = std::ceil(region.x + region.width) + 2, y1 = std::ceil(region.y + region.height) + 2;
    region = Rect::Intersect({x0, y0, x1 - x0, y1 - y0}, {0, 0, screen.x, screen.y});
    if (region.width <= 0 || region.height <= 0)
        return;
    renderer.BeginRegion(clearColor, {region.x, screen.y - (region.y + region.height), region.width, region.height});
    DrawContext context(renderer, screen);
    for (auto& item : Collect(engine)) {
        // Texts may draw beyond their rectangle: where their last picture went counts,
        // and one not drawn yet is always offered (the clip does the rest).
        auto* text = dynamic_cast<Text*>(item.graphic);
        std::optional<Rect> drawn = text ? text->DrawnWorldBounds() : std::nullopt;
        bool isText = text && !drawn;
        Rect bounds = drawn ? *drawn : item.graphic->gameObject()->WorldRect();
        constexpr float kEffectMargin = 16; // shadows and outlines reach a little past the rectangle
        bounds = {bounds.x - kEffectMargin, bounds.y - kEffectMargin, bounds.width + 2 * kEffectMargin,
                  bounds.height + 2 * kEffectMargin};
        if (!isText && !bounds.Overlaps(region))
            continue;
        std::optional<Rect> clip = item.clip ? Rect::Intersect(*item.clip, region) : region;
        if (clip->width <= 0 || clip->height <= 0)
            continue;
        context.alpha = item.alpha;
        context.clip = clip;
        item.graphic->Draw(context);
    }
    renderer.End();
}

} // namespace engine
