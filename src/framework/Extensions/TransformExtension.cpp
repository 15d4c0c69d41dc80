/*
 * Walks the scene tree and works out the scroll position that brings an element to the middle of
 * its viewport. CenterToSelected finds the scroll view, asks CenterTarget for the goal and then
 * either jumps there or returns a tween that moves there. Rectangle centres are compared only
 * after both are converted to one common local space. Nothing is kept between calls.
 */
#include "framework/Extensions/TransformExtension.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace Corvane::Extensions {
namespace {

// `object` itself is never added. Each child is pushed after the recursion into it, so for a root
// with child A, which has child B, the result is B, A.
void CollectDeepestFirst(engine::GameObject* object, std::vector<engine::GameObject*>& out)
{
    for (auto& child : object->Children()) {
        CollectDeepestFirst(child.get(), out);
        out.push_back(child.get());
    }
}

// The centre of `object`'s rectangle in `space`'s local coordinates.
engine::Vec2 CentreIn(const engine::GameObject& object, const engine::GameObject& space)
{
    return space.InverseTransformPoint(object.TransformPoint(object.LocalRect().Center()));
}

} // namespace

bool TransformExtension::FindChild(engine::GameObject* object, int index, engine::GameObject*& child)
{
    // The sign is tested before the cast, because -1 as a size_t would become a huge index.
    child = object && index >= 0 ? object->Child(static_cast<size_t>(index)) : nullptr;
    return child != nullptr;
}

std::vector<engine::GameObject*> TransformExtension::GetAllChilds(engine::GameObject* object)
{
    std::vector<engine::GameObject*> all;
    if (object)
        CollectDeepestFirst(object, all);
    return all;
}

void TransformExtension::DestroyChild(engine::GameObject* object)
{
    if (!object)
        return;
    // The pointers are copied first, so the loop that destroys does not iterate over the object's
    // own child list.
    std::vector<engine::GameObject*> children;
    for (auto& child : object->Children())
        children.push_back(child.get());
    for (engine::GameObject* child : children)
        object->GetEngine().Destroy(child);
}

engine::Vec2 TransformExtension::CenterTarget(engine::GameObject* element, engine::ScrollRect& scroll)
{
    engine::Vec2 current = scroll.NormalizedPosition();
    engine::GameObject* content = scroll.Content();
    engine::GameObject* viewport = scroll.Viewport();
    if (!element || !content || !viewport)
        return current;
    const engine::GameObject& space = *scroll.gameObject();
    engine::Vec2 elementCentre = CentreIn(*element, space);
    engine::Vec2 viewportCentre = CentreIn(*viewport, space);
    // The distance the content can travel on each axis, which is what the normalized range 0 to 1
    // stands for. With content 1000 wide and a viewport of 400, room is 600; an element 150 right
    // of the viewport's centre moves x from 0.2 to 0.2 + 150 / 600 = 0.45. The clamp keeps
    // elements near an edge from scrolling past the end. Room near zero is skipped to avoid
    // dividing by it.
    engine::Vec2 room = content->RectSize() - viewport->RectSize();
    engine::Vec2 target = current;
    if (std::fabs(room.x) > 1e-4f)
        target.x = engine::Clamp01(current.x - (viewportCentre.x - elementCentre.x) / room.x);
    if (std::fabs(room.y) > 1e-4f)
        target.y = engine::Clamp01(current.y - (viewportCentre.y - elementCentre.y) / room.y);
    return target;
}

engine::Tween TransformExtension::CenterToSelected(engine::GameObject* element, engine::ScrollRect* scroll,
                                                   bool horizontal, bool vertical, float duration)
{
    if (!element)
        return {};
    if (!scroll)
        scroll = element->GetComponentInParent<engine::ScrollRect>();
    if (!scroll)
        return {};
    engine::Vec2 current = scroll->NormalizedPosition();
    engine::Vec2 target = CenterTarget(element, *scroll);
    // Both axes are written when scrolling, so an axis not asked for gets its current value as the
    // goal.
    if (!horizontal)
        target.x = current.x;
    if (!vertical)
        target.y = current.y;
    if (duration <= 0) {
        scroll->SetNormalizedPosition(target);
        scroll->StopMovement();
        return {};
    }
    // The callbacks run after this call has returned, so they hold a Ref and test it before each
    // use.
    engine::Ref<engine::ScrollRect> view = scroll;
    return engine::DOTo([view] { return view ? view->NormalizedPosition() : engine::Vec2{}; },
                        [view](engine::Vec2 value) {
                            if (view)
                                view->SetNormalizedPosition(value);
                        },
                        target, duration)
        .SetTarget(scroll)
        .SetUpdate(true)
        .OnComplete([view] {
            if (view)
                view->StopMovement();
        });
}

engine::Vec2 TransformExtension::GetWidgetWorldPoint(engine::GameObject* element)
{
    if (!element)
        return {};
    return element->TransformPoint(element->LocalRect().Center());
}

} // namespace Corvane::Extensions
