/*
 * Builds small object trees under a 400x400 canvas, runs an engine step and compares where the
 * layout groups put the children with rectangles worked out by hand. The fixture owns the engine
 * and the canvas, Panel and Item add objects to it, Frame lets the pending layout run, and
 * ExpectPlaced reads the result through InParent. Groups and children have to be in place before
 * Frame, because positions are read right after it. The table-driven tests destroy their panel
 * after each case, so the next one starts on an empty canvas.
 */
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Discards all drawing, so Render can run without a window. Its output size equals the screen size
// the fixture sets.
class NullRenderer : public Renderer {
public:
    Vec2 OutputSize() const override { return {400, 400}; }
    void Begin(Color) override {}
    void DrawTriangles(const Texture*, const Vertex*, int, const int*, int) override {}
    void SetClip(std::optional<Rect>) override {}
    void End() override {}
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
};

// A child's rectangle as a layout sees it: from the parent's top-left corner, y down.
struct Placed {
    float left, top, width, height;
};

// Converts the engine's y-up rectangles to the y-down form of Placed. A LocalRect is relative to
// its object's own position, so that position is added for the child. With a parent reaching from
// y -50 to 50 and a child whose top edge is at 30, top becomes 50 - 30 = 20. The child must have a
// parent.
Placed InParent(const GameObject& child)
{
    Rect parent = child.Parent()->LocalRect();
    Rect own = child.LocalRect();
    Vec2 at = child.LocalPosition();
    float left = at.x + own.x - parent.x;
    float top = (parent.y + parent.height) - (at.y + own.y + own.height);
    return {left, top, own.width, own.height};
}

class UiLayoutTest : public ::testing::Test {
protected:
    UiLayoutTest()
    {
        engine.SetScreenSize({400, 400});
        canvas = engine.CreateObject("Canvas");
        // Reference resolution and screen are both 400x400, so the canvas scale is 1 and the
        // expected numbers are plain layout units. The field is written after the component
        // exists, hence the Refit that follows.
        canvas->AddComponent<Canvas>()->referenceResolution = {400, 400};
        canvas->GetComponent<Canvas>()->Refit();
    }
    GameObject* Panel(GameObject* parent, Vec2 size)
    {
        GameObject* o = engine.CreateObject("panel", parent);
        o->SetSizeDelta(size);
        return o;
    }
    // A child that wants `preferred` and takes `flexible` shares of spare room.
    GameObject* Item(GameObject* parent, Vec2 preferred, Vec2 flexible = {-1, -1})
    {
        GameObject* o = engine.CreateObject("item", parent);
        // No test prefers 10x10, so this size shows whether a group resized the child: with child
        // control off it stays as it is here.
        o->SetSizeDelta({10, 10});
        o->AddComponent<Image>();
        auto* e = o->AddComponent<LayoutElement>();
        e->SetPreferredSize(preferred);
        // Left at -1, this claims no spare room unless the group forces expansion.
        e->SetFlexibleSize(flexible);
        return o;
    }
    void Frame() { engine.Step(1.0 / 60); }

    Engine engine;
    // Points to an object that belongs to the engine, as do the pointers Panel and Item return.
    GameObject* canvas;
};

void ExpectPlaced(const GameObject& child, Placed expected, const char* what)
{
    Placed p = InParent(child);
    // The tolerance absorbs the rounding of thirds such as 66.667 in the expected values.
    EXPECT_NEAR(p.left, expected.left, 0.01f) << what;
    EXPECT_NEAR(p.top, expected.top, 0.01f) << what;
    EXPECT_NEAR(p.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(p.height, expected.height, 0.01f) << what;
}

struct RowCase {
    const char* name;
    bool vertical;
    // Both flags are applied to width and height alike.
    bool control;
    bool expand;
    TextAnchor alignment;
    float spacing;
    // In the order left, right, top, bottom.
    RectOffset padding;
    std::vector<Placed> expected; // for children preferring 40x20, 60x30 and 20x10 (flexible 1 on the last)
};

TEST_F(UiLayoutTest, RowsAndColumnsPlaceChildrenByPreferredSizeSpacingPaddingAndAlignment)
{
    // In the first case 40 + 60 + 20 + 2 x 10 = 140 of 200 is used; the last child takes the spare
    // 60, becomes 80 wide and starts at 40 + 10 + 60 + 10 = 120. The centred column puts its
    // children at (200 - 40) / 2 = 80 and (200 - 60) / 2 = 70 from the left.
    const std::vector<RowCase> cases = {
        // 200x100 panel; the last child is flexible on both axes and takes what is spare.
        {"row, controlled, no expand",
         false,
         true,
         false,
         TextAnchor::UpperLeft,
         10,
         {},
         {{0, 0, 40, 20}, {50, 0, 60, 30}, {120, 0, 80, 100}}},
        {"row, controlled, expand",
         false,
         true,
         true,
         TextAnchor::UpperLeft,
         0,
         {},
         // 80 spare over three shares (1, 1, 1): 26.67 each; heights fill the row.
         {{0, 0, 66.667f, 100}, {66.667f, 0, 86.667f, 100}, {153.333f, 0, 46.667f, 100}}},
        {"row, padded, lower right, sizes kept",
         false,
         false,
         false,
         TextAnchor::LowerRight,
         5,
         {10, 20, 5, 15},
         // Children keep 10x10; 3 x 10 + 2 x 5 = 40 wide, ending 20 from the right, 15 from the bottom.
         {{140, 75, 10, 10}, {155, 75, 10, 10}, {170, 75, 10, 10}}},
        {"column, controlled, centred",
         true,
         true,
         false,
         TextAnchor::MiddleCenter,
         4,
         {},
         // Heights 20 + 30 + 10 + 2 x 4 = 68; the last child is flexible and takes the 32 spare
         // (and, flexible across too, the whole width).
         {{80, 0, 40, 20}, {70, 24, 60, 30}, {0, 58, 200, 42}}},
    };
    for (const auto& c : cases) {
        GameObject* panel = Panel(canvas, {200, 100});
        // The shared base class lets rows and columns go through the same setup below.
        HorizontalOrVerticalLayoutGroup* group;
        if (c.vertical)
            group = panel->AddComponent<VerticalLayoutGroup>();
        else
            group = panel->AddComponent<HorizontalLayoutGroup>();
        group->SetChildControl(c.control, c.control);
        group->SetChildForceExpand(c.expand, c.expand);
        group->SetChildAlignment(c.alignment);
        group->SetSpacing(c.spacing);
        group->SetPadding(c.padding);
        GameObject* a = Item(panel, {40, 20});
        GameObject* b = Item(panel, {60, 30});
        GameObject* d = Item(panel, {20, 10}, {1, 1});
        Frame();
        ExpectPlaced(*a, c.expected[0], c.name);
        ExpectPlaced(*b, c.expected[1], c.name);
        ExpectPlaced(*d, c.expected[2], c.name);
        engine.DestroyImmediate(panel);
    }
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    // 0 leaves the grid's own constraint untouched, and the constraint field is then not used.
    int count;
    TextAnchor alignment;
    std::vector<Vec2> expected; // left, top of the five children
};

// Three columns need 3 x 30 + 2 x 5 = 100, which just fits. In the second case the block is 2 x 30
// + 5 = 65 wide and 3 x 20 + 2 x 10 = 80 high and sits at the upper left; the start corner changes
// the filling order inside it, so the first cell is at 65 - 30 = 35 and 80 - 20 = 60.
TEST_F(UiLayoutTest, GridPlacesCellsFromItsStartCornerAlongItsStartAxis)
{
    // 100x100 panel, cells 30x20 with spacing 5 x 10.
    const std::vector<GridCase> cases = {
        {"three columns fit, row by row",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         0,
         TextAnchor::UpperLeft,
         {{0, 0}, {35, 0}, {70, 0}, {0, 30}, {35, 30}}},
        {"two fixed columns from the lower right",
         GridLayoutGroup::Corner::LowerRight,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         TextAnchor::UpperLeft,
         {{35, 60}, {0, 60}, {35, 30}, {0, 30}, {35, 0}}},
        {"two fixed rows, column by column, centred",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         TextAnchor::MiddleCenter,
         // 3 columns x 2 rows = 100 x 50, centred: 25 from the top.
         {{0, 25}, {0, 55}, {35, 25}, {35, 55}, {70, 25}}},
    };
    for (const auto& c : cases) {
        GameObject* panel = Panel(canvas, {100, 100});
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({30, 20});
        grid->SetSpacing({5, 10});
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetChildAlignment(c.alignment);
        if (c.count > 0)
            grid->SetConstraint(c.constraint, c.count);
        std::vector<GameObject*> cells;
        // The preferred 1x1 must have no effect, since a grid gives its children the cell size.
        for (int i = 0; i < 5; ++i)
            cells.push_back(Item(panel, {1, 1}));
        Frame();
        for (int i = 0; i < 5; ++i)
            ExpectPlaced(*cells[i], {c.expected[i].x, c.expected[i].y, 30, 20}, c.name);
        engine.DestroyImmediate(panel);
    }
}

TEST_F(UiLayoutTest, AFitterGrowsAListToItsChildrenAndShrinksItWhenOneHides)
{
    // The height of 10 is far below the 110 the three rows need, so the fitter has to grow it.
    GameObject* list = Panel(canvas, {120, 10});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(5);
    column->SetPadding({0, 0, 8, 2});
    column->SetChildForceExpand(false, false);
    list->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(Item(list, {100, 30}));
    Frame();
    EXPECT_FLOAT_EQ(list->RectSize().y, 8 + 3 * 30 + 2 * 5 + 2);
    ExpectPlaced(*rows[2], {0, 8 + 2 * 35, 100, 30}, "third row");

    rows[1]->SetActive(false);
    Frame();
    // A hidden row gives up its height and one spacing: 110 - 30 - 5 = 75.
    EXPECT_FLOAT_EQ(list->RectSize().y, 8 + 2 * 30 + 5 + 2);
    ExpectPlaced(*rows[2], {0, 8 + 35, 100, 30}, "third row after the second hid");
}

TEST_F(UiLayoutTest, NestedGroupsSettleInOneFrameAndThenLeaveTheLoopIdle)
{
    GameObject* outer = Panel(canvas, {300, 100});
    auto* row = outer->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpand(false, false);
    row->SetSpacing(10);
    // Starts at 10x10, so a row placed from this stale size would put the next item at 20 instead
    // of 80 + 10 = 90.
    GameObject* inner = Panel(outer, {10, 10});
    auto* column = inner->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpand(false, false);
    GameObject* a = Item(inner, {50, 20});
    Item(inner, {80, 20});
    GameObject* after = Item(outer, {30, 30});
    Frame();
    // The inner column wants its widest child and the sum of the heights.
    ExpectPlaced(*inner, {0, 0, 80, 40}, "inner column");
    ExpectPlaced(*a, {0, 0, 50, 20}, "first in the column");
    ExpectPlaced(*after, {90, 0, 30, 30}, "after the column");

    // Once settled, nothing is left to rebuild, so an idle loop may sleep.
    NullRenderer renderer;
    engine.Render(renderer);
    engine.EndFrame();
    // A second full frame with nothing changed in between; work still pending after it would keep
    // the loop awake.
    Frame();
    engine.Render(renderer);
    engine.EndFrame();
    EXPECT_FALSE(LayoutRebuilder::HasPending(engine));
    EXPECT_FALSE(engine.HasFrameWork());
}

} // namespace
