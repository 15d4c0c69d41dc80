/*
 * Makes a scroll view settle on a single item. Initialized fills the item list one frame late, and
 * every index used afterwards is a position in that list. A drag records its starting item and
 * scroll position; its end compares them with the current ones in Snap, which picks a target and
 * hands the glide to CenterToSelected. The index reaches the callback through the StopMovement
 * override alone.
 */
#include "framework/UIExtensions/ScrollCenterRect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "framework/Extensions/TransformExtension.h"

#include <algorithm>
#include <limits>

namespace Corvane::UIExtensions {

void ScrollCenterRect::Initialized(std::function<void(int)> callBack)
{
    if (!Content())
        return;
    // Drops a listing still waiting for its frame, so of two calls in one frame only the later
    // callback is kept.
    StopAllRoutines();
    // The view and callback are passed as parameters, which live in the coroutine's own frame;
    // captures would die with the temporary lambda at the first suspension.
    StartRoutine([](ScrollCenterRect* self, std::function<void(int)> callBack) -> engine::Routine {
        co_await engine::NextFrame();
        self->call_back = std::move(callBack);
        self->child_transforms.clear();
        if (engine::GameObject* content = self->Content())
            for (auto& child : content->Children())
                self->child_transforms.emplace_back(child.get());
    }(this, std::move(callBack)));
}

int ScrollCenterRect::CalcCenterIndex() const
{
    // Screen and world points differ by a flip of y only: distances agree.
    engine::Vec2 reference = Viewport()->TransformPoint({0, 0});
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    // A destroyed item is skipped but keeps its slot, so indices still match the list. Distances
    // 120, 40, 40 give 1, as only a strictly smaller one replaces the best.
    for (size_t i = 0; i < child_transforms.size(); ++i) {
        engine::GameObject* item = child_transforms[i].Get();
        if (!item)
            continue;
        float distance = engine::Vec2::Distance(item->TransformPoint({0, 0}), reference);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ScrollCenterRect::OnBeginDrag(engine::PointerEventData& data)
{
    ScrollRect::OnBeginDrag(data);
    start_index = CalcCenterIndex();
    start_horizontalNormalizedPosition = HorizontalNormalizedPosition();
    start_verticalNormalizedPosition = VerticalNormalizedPosition();
    // A snap still gliding is dropped without a report.
    GetEngine().Tweens().Kill(this);
}

void ScrollCenterRect::OnEndDrag(engine::PointerEventData& data)
{
    ScrollRect::OnEndDrag(data);
    if (!child_transforms.empty())
        Snap();
}

void ScrollCenterRect::Snap()
{
    int index = CalcCenterIndex();
    if (index < 0)
        return;
    // With three items, a drag from item 1 that moves the horizontal position from 0.5 to 0.6 and
    // still ends nearest item 1 goes on to 2. From item 2 the same swipe gives 3, which the clamp
    // brings back to 2.
    if (index == start_index) {
        if (Horizontal())
            index += HorizontalNormalizedPosition() > start_horizontalNormalizedPosition ? 1 : -1;
        else if (Vertical())
            index += VerticalNormalizedPosition() > start_verticalNormalizedPosition ? 1 : -1;
        index = std::clamp(index, 0, static_cast<int>(child_transforms.size()) - 1);
    }
    engine::GameObject* item = child_transforms[static_cast<size_t>(index)].Get();
    if (!item)
        return;
    // The fling's own glide would fight the snap; the base stop does not report.
    ScrollRect::StopMovement();
    Extensions::TransformExtension::CenterToSelected(item, this, Horizontal(), Vertical(), kSnapSeconds);
}

void ScrollCenterRect::StopMovement()
{
    // The base stops first, so the index is measured where the content rests; it is -1 when no
    // listed item is left.
    ScrollRect::StopMovement();
    if (call_back)
        call_back(CalcCenterIndex());
}

} // namespace Corvane::UIExtensions
