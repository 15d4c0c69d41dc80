#pragma once
// Lookups and moves over the scene tree.
//
//   Image* bg = nullptr;
//   if (TransformExtension::FindType(panel, "Canvas/bg", bg)) bg->SetAlpha(0.5f);
//   TransformExtension::FindType<Text>(panel, "title", [](Text* t) { t->SetText("Hi"); });
//   for (GameObject* o : TransformExtension::GetAllChilds(root)) ...   // deepest first
//   TransformExtension::CenterToSelected(cell, nullptr, true, false, 0.25f);
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class ScrollRect;
}

namespace Corvane::Extensions {

class TransformExtension {
public:
    // The component of type T on `object` (or on its child at `path`), given
    // back through `out` or to `action`; returns whether it was found.
    template <typename T> static bool FindType(engine::GameObject* object, T*& out)
    {
        out = object ? object->GetComponent<T>() : nullptr;
        return out != nullptr;
    }
    template <typename T> static bool FindType(engine::GameObject* object, std::string_view path, T*& out)
    {
        return FindType(object ? object->Find(path) : nullptr, out);
    }
    template <typename T> static bool FindType(engine::GameObject* object, const std::function<void(T*)>& action)
    {
        T* found = nullptr;
        if (!FindType(object, found))
            return false;
        if (action)
            action(found);
        return true;
    }
    template <typename T>
    static bool FindType(engine::GameObject* object, std::string_view path, const std::function<void(T*)>& action)
    {
        return FindType<T>(object ? object->Find(path) : nullptr, action);
    }

    // The child at `index`, or null (and false) past the last child.
    static bool FindChild(engine::GameObject* object, int index, engine::GameObject*& child);
    // Every descendant; each child's own descendants come before the child.
    static std::vector<engine::GameObject*> GetAllChilds(engine::GameObject* object);
    // Destroys every child at the end of the frame.
    static void DestroyChild(engine::GameObject* object);

    // Scrolls `scroll` (the element's nearest scroll view when null) so that
    // the element is centred on the axes asked for, over `duration` seconds
    // of real time (0: at once), then stops any remaining movement. An empty
    // tween when there is nothing to scroll or when it happened at once.
    static engine::Tween CenterToSelected(engine::GameObject* element, engine::ScrollRect* scroll = nullptr,
                                          bool horizontal = true, bool vertical = true, float duration = 0.25f);
    // The normalized position that centres the element; axes that do not
    // scroll keep the current position.
    static engine::Vec2 CenterTarget(engine::GameObject* element, engine::ScrollRect& scroll);

    // The world position of the centre of the element's rectangle.
    static engine::Vec2 GetWidgetWorldPoint(engine::GameObject* element);
};

} // namespace Corvane::Extensions
