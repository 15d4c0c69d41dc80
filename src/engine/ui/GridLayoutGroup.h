#pragma once
// Children in a grid of equal cells, filled row by row (startAxis
// horizontal) or column by column, from a chosen corner.
//
// Template keys: those of LayoutGroup, and "cellSize" ([w, h]; default
// [100, 100]), "spacing" ([x, y]), "startCorner" ("upperLeft" | "upperRight" |
// "lowerLeft" | "lowerRight"), "startAxis" ("horizontal" | "vertical"),
// "constraint" ("flexible" | "fixedColumnCount" | "fixedRowCount"),
// "constraintCount" (default 2).
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing);
    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner);
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis);
    Constraint GetConstraint() const { return constraint_; }
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraint(Constraint constraint, int count);

    void Load(TemplateContext& context) override;
    void RebuildLayout() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;

private:
    // Columns and rows the rectangle offers (or the constraint sets) for `count` children.
    void GridShape(int count, int& columns, int& rows) const;

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

} // namespace engine
