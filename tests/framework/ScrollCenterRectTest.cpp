/*
 * Checks a scroll view that settles on one item after a drag and reports its index. The fixture
 * builds a row of items on a canvas and drags through the view's own pointer handlers, running
 * frames in between so that momentum and the snap can develop. Initialized has to be called, and a
 * frame run, before snapping works, because the items are listed a frame later. Tests then compare
 * the reported indexes and the final normalized position with the item expected.
 */
#include "framework/UIExtensions/ScrollCenterRect.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using Corvane::UIExtensions::ScrollCenterRect;

namespace {

// A horizontal view 200 wide showing five items 200 wide: item i is centred
// at normalized position i / 4.
class ScrollCenterRectTest : public ::testing::Test {
protected:
    // CentreOn and the expected positions divide by 4, which is kItems - 1, so they must change
    // along with this.
    static constexpr int kItems = 5;

    ScrollCenterRectTest()
    {
        world.SetScreenSize({400, 400});
        GameObject* canvas = world.CreateObject("Canvas");
        // The reference resolution equals the screen size, so one layout unit is one pixel of
        // drag.
        canvas->AddComponent<Canvas>()->referenceResolution = {400, 400};
        canvas->GetComponent<Canvas>()->Refit();
        GameObject* viewObject = world.CreateObject("view", canvas);
        viewObject->SetAnchors({0, 0}, {0, 0});
        viewObject->SetSizeDelta({200, 100});
        viewObject->SetAnchoredPosition({200, 200});
        GameObject* content = world.CreateObject("content", viewObject);
        // Anchor and pivot at the left edge make position 0 show item 0. The content is 1000 wide
        // in a view of 200, leaving 800 to scroll, so one item is 200/800 = 0.25 of the range.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({200.0f * kItems, 100});
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < kItems; ++i) {
            GameObject* item = world.CreateObject("item" + std::to_string(i), content);
            item->SetAnchors({0, 0.5f}, {0, 0.5f});
            item->SetSizeDelta({200, 100});
            item->SetAnchoredPosition({100.0f + 200 * i, 0});
        }
        view = viewObject->AddComponent<ScrollCenterRect>();
        view->SetContent(content);
        view->SetVertical(false);
        Frame();
    }

    void Frame()
    {
        world.Step(1.0 / 60);
        world.EndFrame();
    }
    void Frames(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so 0.4 seconds gives 24 frames even if the
        // product falls just below.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            Frame();
    }

    void Initialize()
    {
        view->Initialized([this](int index) { reported.push_back(index); });
        Frame();
    }
    void CentreOn(int index)
    {
        view->SetHorizontalNormalizedPosition(index / 4.0f);
        // Stops movement left from an earlier case; clearing the reports then leaves only what the
        // next drag causes.
        view->StopMovement();
        reported.clear();
    }

    // A finger moving dx pixels over a few frames; the view keeps the momentum it gathers.
    PointerEventData BeginDrag()
    {
        PointerEventData data;
        data.pressPosition = data.position = {300, 200};
        view->OnBeginDrag(data);
        return data;
    }
    void MoveAndEnd(PointerEventData& data, float dx)
    {
        // Moving in four parts with a frame after each gives the view time over which to measure a
        // speed; a single jump would not.
        for (int step = 1; step <= 4; ++step) {
            data.position.x += dx / 4;
            view->OnDrag(data);
            Frame();
        }
        view->OnEndDrag(data);
    }
    void Swipe(float dx)
    {
        PointerEventData data = BeginDrag();
        MoveAndEnd(data, dx);
    }

    Engine world;
    ScrollCenterRect* view = nullptr;
    std::vector<int> reported;
};

TEST_F(ScrollCenterRectTest, TheItemNearestTheViewportOriginIsTheCentreAndTheEarlierWinsATie)
{
    Initialize();
    ASSERT_EQ(view->child_transforms.size(), static_cast<size_t>(kItems));
    view->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_EQ(view->CalcCenterIndex(), 2);
    // 0.125 * 4 = 0.5 is a tie and goes to the earlier item, while 0.14 * 4 = 0.56 is nearer to
    // item 1.
    view->SetHorizontalNormalizedPosition(0.125f); // halfway between items 0 and 1
    EXPECT_EQ(view->CalcCenterIndex(), 0);
    view->SetHorizontalNormalizedPosition(0.14f);
    EXPECT_EQ(view->CalcCenterIndex(), 1);
}

TEST_F(ScrollCenterRectTest, AShortSwipePagesByOneAndStopsAtTheEnds)
{
    Initialize();
    struct Case {
        int from;
        float dx; // a finger to the left moves the content left: the position grows
        int to;
    };
    // 30 pixels is far less than half an item, so the nearest item is still the old one and the
    // swipe's direction decides. At an end there is no further item: the view returns to the same
    // one and still reports it.
    for (Case c : {Case{0, -30, 1}, Case{2, -30, 3}, Case{2, 30, 1}, Case{0, 30, 0}, Case{4, -30, 4}, Case{4, 30, 3}}) {
        CentreOn(c.from);
        Swipe(c.dx);
        Frames(0.4);
        EXPECT_EQ(reported, std::vector<int>{c.to}) << "from " << c.from << " by " << c.dx;
        EXPECT_NEAR(view->HorizontalNormalizedPosition(), c.to / 4.0f, 0.002f) << "from " << c.from << " by " << c.dx;
    }
}

TEST_F(ScrollCenterRectTest, ADragThatBringsAnotherItemSnapsToIt)
{
    Initialize();
    struct Case {
        int from;
        float dx;
        int to;
    };
    // Here the distance decides, with no extra page for the swipe: 390/200 = 1.95 items from 0 is
    // nearest to 2, and 330/200 = 1.65 back from 4 gives 2.35, also 2.
    for (Case c : {Case{0, -390, 2}, Case{4, 330, 2}, Case{1, 150, 0}, Case{3, -170, 4}}) {
        CentreOn(c.from);
        Swipe(c.dx);
        Frames(0.4);
        EXPECT_EQ(reported, std::vector<int>{c.to}) << "from " << c.from << " by " << c.dx;
        EXPECT_NEAR(view->HorizontalNormalizedPosition(), c.to / 4.0f, 0.002f);
    }
}

TEST_F(ScrollCenterRectTest, ASecondDragCancelsTheSnapWithoutAReport)
{
    Initialize();
    CentreOn(0);
    Swipe(-30);
    Frames(0.1); // the snap to item 1 is gliding
    PointerEventData data = BeginDrag();
    // The finger rests far longer than the snap needs, so a snap that had survived would have
    // reported by now.
    Frames(0.5);
    EXPECT_TRUE(reported.empty());
    MoveAndEnd(data, 30);
    Frames(0.4);
    // Only the number of reports is checked, since the item reached depends on where the glide was
    // interrupted.
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(ScrollCenterRectTest, BeforeItsItemsAreListedADragOnlyScrolls)
{
    view->Initialized([this](int index) { reported.push_back(index); }); // lists them a frame later
    view->SetHorizontalNormalizedPosition(0.5f);
    PointerEventData data;
    data.pressPosition = data.position = {300, 200};
    view->OnBeginDrag(data);
    data.position.x -= 30;
    view->OnDrag(data);
    view->OnEndDrag(data);
    // 30 pixels of the 800 scrollable are 0.0375, added to the starting 0.5.
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0.5375f, 0.001f);
    Frames(0.5);
    EXPECT_TRUE(reported.empty());
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0.5375f, 0.001f); // no snap
    EXPECT_EQ(view->child_transforms.size(), static_cast<size_t>(kItems));
}

TEST_F(ScrollCenterRectTest, WithoutContentInitializedDoesNothing)
{
    view->SetContent(nullptr);
    view->Initialized([this](int index) { reported.push_back(index); });
    // Six frames, well past the one after which items would be listed.
    Frames(0.1);
    EXPECT_TRUE(view->child_transforms.empty());
    EXPECT_FALSE(view->call_back);
}

} // namespace
