/*
 * Places children in equal cells and reports how much room the grid wants. MinSize and
 * PreferredSize count columns and rows from the constraint or, for a flexible grid, from the
 * number of children and the current width. RebuildLayout gets the shape from GridShape, trims it
 * to what the children need, aligns the resulting block and then puts each child in its cell.
 * Changes made through the setters mark the layout dirty.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

void GridLayoutGroup::SetCellSize(Vec2 size)
{
    if (cellSize_ == size)
        return;
    cellSize_ = size;
    MarkDirty();
}

void GridLayoutGroup::SetSpacing(Vec2 spacing)
{
    if (spacing_ == spacing)
        return;
    spacing_ = spacing;
    MarkDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner)
{
    startCorner_ = corner;
    MarkDirty();
}

void GridLayoutGroup::SetStartAxis(Axis axis)
{
    startAxis_ = axis;
    MarkDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint, int count)
{
    constraint_ = constraint;
    // Kept at 1 or more, because the size and shape calculations divide by it.
    constraintCount_ = std::max(1, count);
    MarkDirty();
}

void GridLayoutGroup::Load(TemplateContext& c)
{
    LayoutGroup::Load(c);
    cellSize_ = c.Vector2("cellSize", cellSize_);
    spacing_ = c.Vector2("spacing", spacing_);
    // For the three words read from here on, a missing key brings back the default, while an
    // unknown word warns and keeps the current value.
    std::string corner = c.String("startCorner", "upperLeft");
    if (corner == "upperLeft" || corner == "UpperLeft")
        startCorner_ = Corner::UpperLeft;
    else if (corner == "upperRight" || corner == "UpperRight")
        startCorner_ = Corner::UpperRight;
    else if (corner == "lowerLeft" || corner == "LowerLeft")
        startCorner_ = Corner::LowerLeft;
    else if (corner == "lowerRight" || corner == "LowerRight")
        startCorner_ = Corner::LowerRight;
    else
        c.Warn("startCorner is not upperLeft, upperRight, lowerLeft or lowerRight");
    std::string axis = c.String("startAxis", "horizontal");
    if (axis == "horizontal" || axis == "Horizontal")
        startAxis_ = Axis::Horizontal;
    else if (axis == "vertical" || axis == "Vertical")
        startAxis_ = Axis::Vertical;
    else
        c.Warn("startAxis is not horizontal or vertical");
    std::string constraint = c.String("constraint", "flexible");
    if (constraint == "flexible" || constraint == "Flexible")
        constraint_ = Constraint::Flexible;
    else if (constraint == "fixedColumnCount" || constraint == "FixedColumnCount")
        constraint_ = Constraint::FixedColumnCount;
    else if (constraint == "fixedRowCount" || constraint == "FixedRowCount")
        constraint_ = Constraint::FixedRowCount;
    else
        c.Warn("constraint is not flexible, fixedColumnCount or fixedRowCount");
    constraintCount_ = std::max(1, c.Int("constraintCount", constraintCount_));
}

// The least width of a flexible grid is a single column, since it can wrap after every child. With
// a fixed count on the other axis the children are divided by it and rounded up: 7 children in 3
// rows need 3 columns. The 0.001 taken off stops a rounding error just above a whole number from
// adding a column.
float GridLayoutGroup::MinSize(int axis) const
{
    int count = static_cast<int>(RectChildren().size());
    if (axis == 0) {
        int columns = 1;
        if (constraint_ == Constraint::FixedColumnCount)
            columns = constraintCount_;
        else if (constraint_ == Constraint::FixedRowCount)
            columns = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
        // Each column brings a spacing and the last one is taken off again: 3 cells of 100 with a
        // gap of 10 make 320, plus padding.
        return padding_.Horizontal() + (cellSize_.x + spacing_.x) * columns - spacing_.x;
    }
    int rows;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // The height of a flexible grid follows from its present width, so the width must be
        // settled first. An inner width of 320 with cells of 100 and gaps of 10 gives 330 / 110 =
        // 3 columns, so 7 children need 3 rows.
        float width = OwnSize().x - padding_.Horizontal();
        // With no positive step from cell to cell the columns have no limit, and all children
        // count as one row.
        int columns =
            cellSize_.x + spacing_.x <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((width + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
        rows = static_cast<int>(std::ceil(count / static_cast<float>(columns)));
    }
    return padding_.Vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y;
}

float GridLayoutGroup::PreferredSize(int axis) const
{
    if (axis == 1)
        return MinSize(1);
    // A flexible grid prefers to be about as many columns wide as rows high: for 7 children the
    // root, 2.65, rounds up to 3 columns.
    int count = static_cast<int>(RectChildren().size());
    int columns;
    if (constraint_ == Constraint::FixedColumnCount)
        columns = constraintCount_;
    else if (constraint_ == Constraint::FixedRowCount)
        columns = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
    else
        columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    return padding_.Horizontal() + (cellSize_.x + spacing_.x) * columns - spacing_.x;
}

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const
{
    Vec2 size = OwnSize();
    columns = 1;
    rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
        // With no more children than columns the single row set above stands; otherwise a
        // part-filled row counts as a whole one.
        if (count > columns)
            rows = count / columns + (count % columns > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        if (count > rows)
            columns = count / rows + (count % rows > 0 ? 1 : 0);
    } else {
        // How many cells fit in a space. One gap is added to the space because the last cell needs
        // none after it, and the 0.001 keeps an exact fit from losing a cell to rounding. At least
        // one cell is reported even when none fits.
        auto fit = [](float space, float cell, float gap) {
            if (cell + gap <= 0)
                return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        columns = fit(size.x - padding_.Horizontal(), cellSize_.x, spacing_.x);
        rows = fit(size.y - padding_.Vertical(), cellSize_.y, spacing_.y);
    }
}

void GridLayoutGroup::RebuildLayout()
{
    auto children = RectChildren();
    int count = static_cast<int>(children.size());
    // Leaving here also keeps the upper bounds of the clamps below from falling under 1.
    if (count == 0)
        return;
    int columns = 0, rows = 0;
    GridShape(count, columns, rows);
    int perMainAxis, actualColumns, actualRows;
    if (startAxis_ == Axis::Horizontal) {
        // The number of children placed before the grid wraps to the next line.
        perMainAxis = columns;
        // Trimmed to the children there are, so that alignment moves the block in use and not
        // empty cells: 3 children in 5 columns are aligned as 3.
        actualColumns = std::clamp(columns, 1, count);
        // Summed in 64 bits because perMainAxis can be INT_MAX, which would overflow an int.
        actualRows =
            std::clamp(rows, 1, static_cast<int>((static_cast<int64_t>(count) + perMainAxis - 1) / perMainAxis));
    } else {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, count);
        actualColumns =
            std::clamp(columns, 1, static_cast<int>((static_cast<int64_t>(count) + perMainAxis - 1) / perMainAxis));
    }
    Vec2 required{actualColumns * cellSize_.x + (actualColumns - 1) * spacing_.x,
                  actualRows * cellSize_.y + (actualRows - 1) * spacing_.y};
    Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Starting from another corner mirrors the cell index: in 3 columns, column 0 becomes
        // column 2.
        if (fromRight)
            x = actualColumns - 1 - x;
        if (fromBottom)
            y = actualRows - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

} // namespace engine
