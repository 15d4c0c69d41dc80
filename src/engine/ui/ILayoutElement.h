#pragma once
// What a component tells the layout groups about the size its object wants.
// Axis 0 is horizontal, 1 vertical. A negative value means "no opinion"; of
// the components that have one, the highest LayoutPriority wins, and among
// equals the largest value (see LayoutUtility).
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int /*axis*/) const { return -1; }
    virtual float PreferredSize(int /*axis*/) const { return -1; }
    virtual float FlexibleSize(int /*axis*/) const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

} // namespace engine
