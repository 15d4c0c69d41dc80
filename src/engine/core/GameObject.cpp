/*
 * Moves nodes about the scene tree, works out where their rectangles lie, and holds their
 * components. A node is owned by its parent's children_ or by the engine's roots, and re-parenting
 * carries that ownership across. World values are not stored: sizes, positions and matrices are
 * computed on demand up the parent_ chain, so a change to one node shows in its descendants at
 * once. The rect setters mark the engine dirty only when a value really differs, and those that
 * can alter the size also run the components' dimension hooks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

// Members are destroyed in reverse order of declaration, which would take components_ before
// children_; the explicit clears turn that order round.
GameObject::~GameObject()
{
    // Children first, then our own components, so nothing sees a half-dead parent.
    children_.clear();
    components_.clear();
}

void GameObject::MarkDirty() { engine_->MarkDirty(); }

// ---- Tree -----------------------------------------------------------------

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    // Going under itself or one of its own descendants would make a cycle, cut off from the roots
    // and owning itself.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this)))
        return;
    engine_->CheckTreeChange("an object re-parented");
    // Read before the object is unlinked, because each of these values is computed through the old
    // parent_ chain.
    Vec2 worldPosition = Position();
    float worldRotation = WorldRotation();
    Vec2 worldScale = LossyScale();
    bool wasActive = ActiveInHierarchy();

    // Holds ownership between the two lists; without it, erasing the old entry would destroy the
    // object.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = engine_->ReleaseRoot(this);
    }
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        engine_->AdoptRoot(std::move(self));

    if (worldPositionStays) {
        float parentRotation = parent ? parent->WorldRotation() : 0;
        Vec2 parentScale = parent ? parent->LossyScale() : Vec2{1, 1};
        // Local values are chosen to cancel the new parent's: world rotation 30 under a parent at
        // 10 gives 20, and world scale 1 under scale 2 gives 0.5. A parent scale of 0 can't be
        // divided out, so that axis becomes 0.
        localRotation_ = worldRotation - parentRotation;
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0};
        // Needs parent_ to be the new parent already, as the point is converted through that
        // parent's matrix.
        SetPosition(worldPosition);
    }
    MarkDirty();
    // Hooks run last, once the object is linked and placed, and only if the move changed its
    // effective state.
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive)
        PropagateActive(nowActive);
}

int GameObject::SiblingIndex() const
{
    if (!parent_) {
        auto& roots = engine_->Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this)
                return static_cast<int>(i);
        return 0;
    }
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    int from = SiblingIndex();
    // The target is an index in the finished list, since the insert follows the erase: moving A
    // from 0 to 2 in A B C D leaves B C D, then B C A D. Out-of-range values go to the nearest
    // end.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to)
        return;
    engine_->CheckTreeChange("an object reordered among its siblings");
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    MarkDirty();
}

// Any index past the end is clamped to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b/" finds the same object as "a/b".
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        for (auto& child : at->children_)
            if (child->name_ == part) {
                // The first sibling of that name is final: if the rest of the path fails below it,
                // a later namesake isn't tried.
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) const
{
    // Looks at own flags from the starting object down; inactive ancestors above it don't count.
    if (!includeInactive && !activeSelf_)
        return nullptr;
    if (name_ == name)
        return const_cast<GameObject*>(this);
    for (auto& child : children_)
        if (auto* found = child->FindDeep(name, includeInactive))
            return found;
    return nullptr;
}

// Strict: an object is not its own child, and a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const
{
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor)
            return true;
    return false;
}

GameObject* GameObject::Root()
{
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

std::string GameObject::Path() const
{
    std::string path = name_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        path = o->name_ + "/" + path;
    return path;
}

// ---- Active state -----------------------------------------------------------

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_)
            return false;
    return !destroyed_;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active)
        return;
    // Compared before and after the flag changes, so under an inactive parent the flag is stored
    // but no hooks run.
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    MarkDirty();
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive)
        PropagateActive(nowActive);
}

void GameObject::PropagateActive(bool becameActive)
{
    // Our own components, then the children that follow our state.
    engine_->OnActiveChanged(*this, becameActive);
    // Indexed, with the size read again each turn, because hooks may append children and so
    // invalidate iterators.
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        // A child switched off itself is inactive before and after, so its whole subtree is
        // skipped.
        if (child->activeSelf_)
            child->PropagateActive(becameActive);
    }
}

// ---- Rect transform --------------------------------------------------------

void GameObject::SetAnchorMin(Vec2 v)
{
    if (anchorMin_ != v) {
        anchorMin_ = v;
        NotifyDimensionsChanged();
    }
}
void GameObject::SetAnchorMax(Vec2 v)
{
    if (anchorMax_ != v) {
        anchorMax_ = v;
        NotifyDimensionsChanged();
    }
}
void GameObject::SetAnchors(Vec2 min, Vec2 max)
{
    // Each call notifies by itself, so hooks can run in between, seeing the new minimum with the
    // old maximum.
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void GameObject::SetPivot(Vec2 v)
{
    if (pivot_ != v) {
        pivot_ = v;
        MarkDirty();
    }
}
void GameObject::SetSizeDelta(Vec2 v)
{
    if (sizeDelta_ != v) {
        sizeDelta_ = v;
        NotifyDimensionsChanged();
    }
}
void GameObject::SetAnchoredPosition(Vec2 v)
{
    if (anchoredPosition_ != v) {
        anchoredPosition_ = v;
        MarkDirty();
    }
}
void GameObject::SetLocalScale(Vec2 v)
{
    if (localScale_ != v) {
        localScale_ = v;
        MarkDirty();
    }
}
void GameObject::SetLocalRotation(float degrees)
{
    if (localRotation_ != degrees) {
        localRotation_ = degrees;
        MarkDirty();
    }
}

void GameObject::SetStretch()
{
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void GameObject::NotifyDimensionsChanged()
{
    Engine::TreeWalk walk(*engine_);
    MarkDirty();
    for (auto& c : components_)
        if (!c->destroyed_)
            c->OnRectTransformDimensionsChange();
    // With equal anchors the size is sizeDelta alone, whatever the parent's size, so the walk
    // stops there.
    for (auto& child : children_)
        if (child->anchorMin_ != child->anchorMax_)
            child->NotifyDimensionsChanged();
}

Rect GameObject::ParentRect() const
{
    if (!parent_)
        return {};
    return parent_->LocalRect();
}

Vec2 GameObject::RectSize() const
{
    Vec2 parentSize = ParentRect().Size();
    // For a parent 400 wide, anchors 0.25 to 0.75 span 200, and a sizeDelta of 20 makes the width
    // 220.
    return (anchorMax_ - anchorMin_).Scale(parentSize) + sizeDelta_;
}

Rect GameObject::LocalRect() const
{
    Vec2 size = RectSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void GameObject::SetRectSize(Vec2 size)
{
    Vec2 parentSize = ParentRect().Size();
    // The inverse of RectSize: width 300 when fully stretched in a 400-wide parent needs a
    // sizeDelta of -100.
    SetSizeDelta(size - (anchorMax_ - anchorMin_).Scale(parentSize));
}

Vec2 GameObject::LocalPosition() const
{
    Rect parent = ParentRect();
    // The pivot also picks the reference point between the anchors. Anchors 0 and 1 with pivot 0.5
    // give the middle; in a 400-wide parent with a centred pivot that is -200 + 200, so
    // anchoredPosition 10 lands at 10.
    Vec2 reference{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return parent.Min() + reference.Scale(parent.Size()) + anchoredPosition_;
}

// The anchors' share of the position is constant, so shifting anchoredPosition by the remaining
// distance is exact up to rounding.
void GameObject::SetLocalPosition(Vec2 p) { SetAnchoredPosition(anchoredPosition_ + (p - LocalPosition())); }

Affine GameObject::LocalMatrix() const { return Affine::TRS(LocalPosition(), localRotation_, localScale_); }

Affine GameObject::LocalToWorld() const
{
    Affine m = LocalMatrix();
    // Each ancestor multiplies on the left, so a point passes through the innermost transform
    // first.
    for (const GameObject* o = parent_; o; o = o->parent_)
        m = o->LocalMatrix() * m;
    return m;
}

Vec2 GameObject::Position() const
{
    Vec2 local = LocalPosition();
    // LocalPosition is already in the parent's space, so the parent's matrix applies, not this
    // object's own.
    return parent_ ? parent_->LocalToWorld().Apply(local) : local;
}

void GameObject::SetPosition(Vec2 world) { SetLocalPosition(parent_ ? parent_->WorldToLocal().Apply(world) : world); }

float GameObject::WorldRotation() const
{
    float degrees = 0;
    for (const GameObject* o = this; o; o = o->parent_)
        degrees += o->localRotation_;
    return degrees;
}

void GameObject::SetWorldRotation(float degrees)
{
    SetLocalRotation(degrees - (parent_ ? parent_->WorldRotation() : 0));
}

// Multiplies the scales per axis and ignores rotation, so rotated nodes under unevenly scaled
// parents get only an approximation.
Vec2 GameObject::LossyScale() const
{
    Vec2 scale{1, 1};
    for (const GameObject* o = this; o; o = o->parent_)
        scale = scale.Scale(o->localScale_);
    return scale;
}

void GameObject::WorldCorners(Vec2 out[4]) const
{
    Affine m = LocalToWorld();
    Rect r = LocalRect();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

Rect GameObject::WorldRect() const
{
    Vec2 c[4];
    WorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // All four corners count because rotation can make any of them the extreme: a 100 by 100
    // square turned 45 degrees has bounds about 141 wide.
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---- Components -------------------------------------------------------------

void GameObject::Attach(std::unique_ptr<Component> component)
{
    // The owner is set and the component listed before the engine is told, so code run from there
    // can already reach both.
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    engine_->OnComponentAttached(ref);
}

Component* GameObject::AddComponentByName(std::string_view typeName)
{
    auto made = ComponentRegistry::Make(typeName);
    if (!made)
        return nullptr;
    Component* raw = made.get();
    Attach(std::move(made));
    return raw;
}

void GameObject::RemoveComponent(Component* component)
{
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
    // A component that belongs to another object is left untouched.
    if (it == components_.end())
        return;
    // Moved out before the erase, so the list is whole again when the component's destructor runs
    // on leaving this function.
    auto owned = std::move(*it);
    components_.erase(it);
    (void)owned; // destroyed here, after its hooks ran in Engine::Destroy
    MarkDirty();
}

} // namespace engine
