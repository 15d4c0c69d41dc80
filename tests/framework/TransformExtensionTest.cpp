/*
 * Builds small object trees in an engine and checks the helpers that walk, search, empty and
 * measure them. A second fixture adds a scroll view with known sizes, so that the scroll position
 * which centres an item can be worked out by hand. Lookups report success by their return value
 * and pass the result through an out parameter or a callback. Changes that need time show up only
 * after Frames has stepped the engine.
 */
#include "framework/Extensions/TransformExtension.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Corvane::Extensions::TransformExtension;

namespace {

class Marker : public Component {};

class TransformExtensionTest : public ::testing::Test {
protected:
    // Each pass is one whole frame: Step advances 1/60 s and EndFrame closes it, so a count of 20
    // covers a third of a second.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
        }
    }

    static std::vector<std::string> Names(const std::vector<GameObject*>& objects)
    {
        std::vector<std::string> names;
        for (auto* o : objects)
            names.push_back(o->Name());
        return names;
    }

    Engine engine;
};

TEST_F(TransformExtensionTest, GetAllChildsListsEachChildsDescendantsBeforeTheChild)
{
    GameObject* root = engine.CreateObject("root");
    GameObject* a = engine.CreateObject("a", root);
    engine.CreateObject("a1", a);
    GameObject* a2 = engine.CreateObject("a2", a);
    engine.CreateObject("a2x", a2);
    engine.CreateObject("b", root);
    // Children keep their creation order, and the root itself is not in the list. A parent follows
    // its whole subtree, so a2x comes before a2, and a2 before a.
    EXPECT_EQ(Names(TransformExtension::GetAllChilds(root)), (std::vector<std::string>{"a1", "a2x", "a2", "a", "b"}));
    EXPECT_TRUE(TransformExtension::GetAllChilds(a2->Child(0)).empty());
    EXPECT_TRUE(TransformExtension::GetAllChilds(nullptr).empty());
}

TEST_F(TransformExtensionTest, FindTypeAndFindChild)
{
    GameObject* panel = engine.CreateObject("panel");
    GameObject* title = engine.CreateObject("title", engine.CreateObject("header", panel));
    Marker* marker = title->AddComponent<Marker>();

    Marker* found = nullptr;
    EXPECT_TRUE(TransformExtension::FindType(panel, "header/title", found));
    EXPECT_EQ(found, marker);
    // The panel has no Marker of its own, and the search does not go down to the title. The failed
    // lookup also clears the pointer that the previous call had filled.
    EXPECT_FALSE(TransformExtension::FindType(panel, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(TransformExtension::FindType(panel, "header/missing", found));
    EXPECT_FALSE(TransformExtension::FindType(nullptr, "header/title", found));

    Marker* handed = nullptr;
    EXPECT_TRUE(TransformExtension::FindType<Marker>(title, [&](Marker* m) { handed = m; }));
    EXPECT_EQ(handed, marker);
    bool called = false;
    // The callback form is silent on failure: "header" exists but carries no Marker, so the
    // callback does not run.
    EXPECT_FALSE(TransformExtension::FindType<Marker>(panel, "header", [&](Marker*) { called = true; }));
    EXPECT_FALSE(called);

    GameObject* child = nullptr;
    EXPECT_TRUE(TransformExtension::FindChild(panel, 0, child));
    EXPECT_EQ(child->Name(), "header");
    // The panel has one child, so index 1 is already out of range. Both it and a negative index
    // give false, and the out pointer is set to null.
    EXPECT_FALSE(TransformExtension::FindChild(panel, 1, child));
    EXPECT_EQ(child, nullptr);
    EXPECT_FALSE(TransformExtension::FindChild(panel, -1, child));
}

TEST_F(TransformExtensionTest, DestroyChildEmptiesTheObjectAtTheEndOfTheFrame)
{
    GameObject* list = engine.CreateObject("list");
    for (const char* name : {"x", "y", "z"})
        engine.CreateObject(name, list);
    TransformExtension::DestroyChild(list);
    Frames(1);
    EXPECT_EQ(list->ChildCount(), 0u);
}

TEST_F(TransformExtensionTest, GetWidgetWorldPointIsTheCentreOfTheRectangle)
{
    GameObject* widget = engine.CreateObject("widget");
    widget->SetPivot({0, 0});
    widget->SetSizeDelta({100, 40});
    widget->SetAnchoredPosition({10, 20});
    // With the pivot at the lower left corner, the centre of the 100 x 40 rectangle is at local
    // (50, 20), away from the object's own position.
    Vec2 expected = widget->TransformPoint({50, 20});
    EXPECT_EQ(TransformExtension::GetWidgetWorldPoint(widget), expected);
}

// A vertical list: a 400 x 400 view over 400 x 2000 of content, top first.
class CenterToSelectedTest : public TransformExtensionTest {
protected:
    CenterToSelectedTest()
    {
        view = engine.CreateObject("view");
        view->SetSizeDelta({400, 400});
        view->SetAnchoredPosition({200, 200});
        content = engine.CreateObject("content", view);
        // Content anchored and pivoted at its top edge hangs down from the top of the view, so
        // normalized position 1 shows the first items and 0 the last.
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({400, 2000});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        scroll->SetNormalizedPosition({0, 1});
        Frames(1);
    }

    // The item hangs from the middle of the content's top edge, so its anchored y is the distance
    // below that edge with the sign turned. Its pivot is left at the default.
    GameObject* Item(float centreBelowTop)
    {
        GameObject* item = engine.CreateObject("item", content);
        item->SetAnchors({0.5f, 1}, {0.5f, 1});
        item->SetSizeDelta({400, 100});
        item->SetAnchoredPosition({0, -centreBelowTop});
        return item;
    }

    float ViewCentreY() const { return TransformExtension::GetWidgetWorldPoint(view).y; }

    GameObject* view;
    GameObject* content;
    ScrollRect* scroll;
};

TEST_F(CenterToSelectedTest, TheTargetIsThePositionMinusTheCentresDistanceOverTheRoom)
{
    ASSERT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4f);
    // Item centre 850 below the view's centre; room to scroll 2000 - 400.
    EXPECT_NEAR(TransformExtension::CenterTarget(Item(1050), *scroll).y, 1 - 850.0f / 1600, 1e-4f);
    // Near the top or past the bottom the target stops at the ends.
    EXPECT_FLOAT_EQ(TransformExtension::CenterTarget(Item(50), *scroll).y, 1);
    // The view's centre starts 200 below the content's top. For the item at 1990 the formula gives
    // 1 - 1790 / 1600, about -0.12, which is held at 0; for the one at 50 it gives about 1.09,
    // held at 1.
    EXPECT_FLOAT_EQ(TransformExtension::CenterTarget(Item(1990), *scroll).y, 0);
    // The axis without room keeps its position.
    EXPECT_FLOAT_EQ(TransformExtension::CenterTarget(Item(1050), *scroll).x, scroll->NormalizedPosition().x);
}

TEST_F(CenterToSelectedTest, AtOnceTheItemLandsInTheMiddleOfTheView)
{
    GameObject* item = Item(1050);
    // Without a scroll view in the call, the one around the item has to be found. A duration of 0
    // moves the content during the call and returns a tween that is not active.
    EXPECT_FALSE(TransformExtension::CenterToSelected(item, nullptr, true, true, 0).IsActive());
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.46875f, 1e-4f);
    EXPECT_NEAR(TransformExtension::GetWidgetWorldPoint(item).y, ViewCentreY(), 0.5f);
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
}

TEST_F(CenterToSelectedTest, OverADurationItScrollsOnRealTimeAndOnlyOnTheAxesAskedFor)
{
    GameObject* item = Item(1050);
    TransformExtension::CenterToSelected(item, scroll, true, false, 0.25f);
    // Twenty frames are 0.33 s, longer than the 0.25 s asked for, so an unchanged y means the
    // vertical axis was left out and not merely late.
    Frames(20);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4f);

    engine.SetTimeScale(0);
    Tween glide = TransformExtension::CenterToSelected(item, scroll, false, true, 0.25f);
    EXPECT_TRUE(glide.IsActive());
    // After 0.1 s of the 0.25 s the position must lie strictly between start and target. This
    // holds with the time scale at 0, so the glide runs on real time.
    Frames(6);
    float midway = scroll->NormalizedPosition().y;
    EXPECT_LT(midway, 1);
    EXPECT_GT(midway, 0.46875f);
    Frames(14);
    EXPECT_FALSE(glide.IsActive());
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.46875f, 1e-4f);
    EXPECT_NEAR(TransformExtension::GetWidgetWorldPoint(item).y, ViewCentreY(), 0.5f);
}

} // namespace
