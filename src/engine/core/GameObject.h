#pragma once
// A node of the scene tree: a name, an active flag, a 2D rect transform and
// components. Children are owned by their parent; sibling order is drawing
// order. Objects are made and destroyed through the Engine:
//
//   GameObject* card = engine.CreateObject("Poker_0", pokerParent);
//   card->SetSizeDelta({150, 210});
//   auto* image = card->AddComponent<Image>();
//   card->Find("number_image");            // child path, "a/b/c"
//   engine.Destroy(card);                   // at the end of the frame
//
// Rect transform, as game engines define it: the object's rectangle is laid
// against its parent's by anchors (fractions of the parent's rectangle), its
// pivot is its own origin, anchoredPosition places the pivot relative to the
// anchors' reference point, and sizeDelta is the size beyond the anchors'
// span. Local space is the parent's space; world space is window pixels.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Engine;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& GetEngine() const { return *engine_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Tree
    GameObject* Parent() const { return parent_; }
    // Moves this object under `parent` (null: a root), as its last child.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // "a/b/c": a path of child names; "" is this object. Null when nothing matches.
    GameObject* Find(std::string_view path) const;
    // The first descendant (depth first, pre-order) with this name, this object included.
    GameObject* FindDeep(std::string_view name, bool includeInactive = true) const;
    bool IsChildOf(const GameObject* ancestor) const;
    GameObject* Root();
    // "Canvas/PlayScene/Poker_3", for logs and scripts.
    std::string Path() const;

    // Active state
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Rect transform
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 LocalScale() const { return localScale_; }
    float LocalRotation() const { return localRotation_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetLocalScale(Vec2 v);
    void SetLocalRotation(float degrees);
    // Stretches to fill the parent.
    void SetStretch();

    // The rectangle's size, and the rectangle in local space (origin at the pivot).
    Vec2 RectSize() const;
    Rect LocalRect() const;
    void SetRectSize(Vec2 size); // keeps the anchors, adjusts sizeDelta

    // The pivot in the parent's space.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    // The pivot in world space.
    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float WorldRotation() const;
    void SetWorldRotation(float degrees);
    Vec2 LossyScale() const;

    Affine LocalMatrix() const;
    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    // The four world corners of the rectangle: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec2 out[4]) const;
    // The axis-aligned world bounds of the rectangle.
    Rect WorldRect() const;

    // Components
    template <typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Adds a component of a type registered by name; null for an unknown name.
    Component* AddComponentByName(std::string_view typeName);
    template <typename T> T* GetComponent() const
    {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                found.push_back(t);
        return found;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& child : children_)
            if (includeInactive || child->ActiveSelf())
                if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                    return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <typename T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Removes and destroys the component now. Prefer Engine::Destroy during a frame.
    void RemoveComponent(Component* component);

private:
    friend class Engine;

    void Attach(std::unique_ptr<Component> component);
    void MarkDirty();
    Rect ParentRect() const;
    void PropagateActive(bool becameActive);
    void NotifyDimensionsChanged();
    template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !activeSelf_)
            return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                found.push_back(t);
        for (auto& child : children_)
            child->CollectInChildren<T>(found, includeInactive);
    }

    Engine* engine_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    Vec2 localScale_{1, 1};
    float localRotation_ = 0;
};

} // namespace engine
