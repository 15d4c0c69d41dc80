#pragma once
// Reads the sizes an object wants from its ILayoutElement components (Image,
// Text, layout groups, LayoutElement), and tells the layouts above an object
// that it changed.
//
//   float w = LayoutUtility::PreferredSize(*child, 0);
//   LayoutUtility::MarkLayoutForRebuild(textObject);   // its text grew
#include "engine/core/GameObject.h"

namespace engine {

class LayoutUtility {
public:
    static float MinSize(const GameObject& object, int axis);
    // At least MinSize.
    static float PreferredSize(const GameObject& object, int axis);
    static float FlexibleSize(const GameObject& object, int axis);
    // A LayoutElement with ignoreLayout keeps the object out of its parent's layout.
    static bool IgnoresLayout(const GameObject& object);
    // Marks the layouts of `object` and of its ancestors, as far up as they
    // are driven by a layout group or a size fitter.
    static void MarkLayoutForRebuild(GameObject* object);
};

} // namespace engine
