/*
 * Answers layout questions about one object by asking its enabled components, and passes a change
 * upwards by queueing layouts in LayoutRebuilder. The three size queries share Resolve, which
 * picks one value among the components that offer one. The queries store nothing, so each call
 * walks the components again.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// The highest priority wins, and the largest value among equals. A negative value means no opinion
// and is skipped before its priority counts: 50 at priority 0, 30 at priority 1 and -1 at priority
// 2 give 30. With no opinion at all the result is 0.
template <typename Read> float Resolve(const GameObject& object, Read read)
{
    int bestPriority = INT_MIN;
    float best = 0;
    for (auto& c : object.Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !c->Enabled())
            continue;
        float value = read(*element);
        if (value < 0)
            continue;
        int priority = element->LayoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

bool HasLayoutController(const GameObject& object)
{
    for (auto& c : object.Components())
        if (dynamic_cast<const LayoutController*>(c.get()) && c->Enabled())
            return true;
    return false;
}

} // namespace

float LayoutUtility::MinSize(const GameObject& object, int axis)
{
    return Resolve(object, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::PreferredSize(const GameObject& object, int axis)
{
    float preferred = Resolve(object, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); });
    // Minimum and preferred size may come from different components, so the preferred one can be
    // the smaller.
    return std::max(MinSize(object, axis), preferred);
}

float LayoutUtility::FlexibleSize(const GameObject& object, int axis)
{
    return Resolve(object, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const GameObject& object)
{
    for (auto* element : object.GetComponents<LayoutElement>())
        if (element->Enabled() && element->IgnoreLayout())
            return true;
    return false;
}

void LayoutUtility::MarkLayoutForRebuild(GameObject* object)
{
    if (!object || object->IsDestroyed())
        return;
    if (HasLayoutController(*object))
        LayoutRebuilder::MarkForRebuild(object);
    for (GameObject* parent = object->Parent(); parent && !parent->IsDestroyed(); parent = parent->Parent()) {
        // The first ancestor without an enabled controller ends the walk, even if a layout sits
        // above it.
        if (!HasLayoutController(*parent))
            break;
        LayoutRebuilder::MarkForRebuild(parent);
    }
}

} // namespace engine
