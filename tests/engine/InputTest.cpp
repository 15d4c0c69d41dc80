/*
 * Feeds pointer, click and key events into a real Engine and compares what a recording component
 * heard, in order. A press goes from screen point to world point, then by raycast through the
 * canvas to the topmost target, and from there up the parents to the nearest handler. Pointer
 * events are delivered during the call that reports them, so most tests never step a frame; those
 * about the back key and double clicks do, because they depend on frames or time. Screen y runs
 * down and world y runs up, which explains the mirrored numbers throughout.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Gives the raycaster something to hit; nothing in these tests looks at drawing.
class Panel : public Graphic {
public:
    void Draw(DrawContext&) override {}
};

// Handles every pointer event and notes it by name, so one comparison of the log checks both which
// events came and their order.
struct Events : Component,
                IPointerDownHandler,
                IPointerUpHandler,
                IPointerClickHandler,
                IBeginDragHandler,
                IDragHandler,
                IEndDragHandler,
                IPointerEnterHandler,
                IPointerExitHandler {
    std::vector<std::string> log;
    // Holds the movement of the latest drag event only, not the total since the press.
    Vec2 lastDelta;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData& e) override
    {
        log.push_back("tap");
        clickCounts.push_back(e.clickCount);
    }
    // Kept apart from the log so that tests about order need not care about click counts.
    std::vector<int> clickCounts;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override
    {
        log.push_back("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
};

class InputTest : public ::testing::Test {
protected:
    // Screen and reference resolution are equal, so one canvas unit is one pixel. Refit() is
    // called after the resolution is set, and the tests can raycast without stepping a frame
    // first. The card covers 50 to 150 on both world axes, which is 250 to 350 in screen y.
    InputTest()
    {
        engine.SetScreenSize({400, 400});
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {400, 400};
        canvas->AddComponent<GraphicRaycaster>();
        canvas->GetComponent<Canvas>()->Refit();
        card = MakePanel("card", {100, 100}, {100, 100});
        events = card->AddComponent<Events>();
    }
    // Both anchors sit at the parent's bottom left corner, so the position counts from there. A
    // panel made later lies above earlier ones at the same spot.
    GameObject* MakePanel(const char* name, Vec2 centreFromBottomLeft, Vec2 size)
    {
        GameObject* o = engine.CreateObject(name, canvas);
        o->SetAnchors({0, 0}, {0, 0});
        o->SetSizeDelta(size);
        o->SetAnchoredPosition(centreFromBottomLeft);
        o->AddComponent<Panel>();
        return o;
    }
    // Screen points have y down: (100, 300) is the card's centre.
    Engine engine;
    // The engine creates these objects; the fixture only points at them and must not delete them.
    GameObject* canvas;
    GameObject* card;
    Events* events;
};

TEST_F(InputTest, APressAndReleaseInPlaceIsATap)
{
    engine.Input().PointerDown(0, {100, 300});
    engine.Input().PointerMove(0, {103, 302}); // under the threshold
    engine.Input().PointerUp(0, {103, 302});
    // The press itself produces "enter", as no movement over the card came before it. The pointer
    // moved about 3.6 pixels, so no drag events appear.
    EXPECT_EQ(events->log, (std::vector<std::string>{"enter", "down", "up", "tap"}));
}

TEST_F(InputTest, MovingPastTheThresholdIsADragAndNeverATap)
{
    // Set explicitly so that the distances below do not depend on the default: 5 pixels stays a
    // press, 12 becomes a drag.
    engine.Input().dragThreshold = 10;
    engine.Input().PointerDown(0, {100, 300});
    engine.Input().PointerMove(0, {105, 300});
    EXPECT_EQ(events->log.back(), "down");
    engine.Input().PointerMove(0, {112, 300});
    engine.Input().PointerMove(0, {130, 290});
    // The delta is measured from the previous move, 130 - 112 = 18, not from the press, which
    // would give 30.
    EXPECT_NEAR(events->lastDelta.x, 18, 1e-4);
    EXPECT_NEAR(events->lastDelta.y, 10, 1e-4); // world y is up
    engine.Input().PointerUp(0, {130, 290});
    // The move that crosses the threshold sends both "begin" and the first "drag". On release "up"
    // comes before "end", and no tap follows.
    EXPECT_EQ(events->log, (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(InputTest, OnlyOnePointerAtATime)
{
    engine.Input().PointerDown(0, {100, 300});
    engine.Input().PointerDown(1, {100, 300});
    // Releasing the ignored second pointer must not end the press of the first, which still
    // completes its tap afterwards.
    engine.Input().PointerUp(1, {100, 300});
    engine.Input().PointerUp(0, {100, 300});
    EXPECT_EQ(std::count(events->log.begin(), events->log.end(), "down"), 1);
    EXPECT_EQ(std::count(events->log.begin(), events->log.end(), "tap"), 1);
}

TEST_F(InputTest, TheTopmostTargetTakesThePressAndEventsBubbleToTheNearestHandler)
{
    GameObject* cover = MakePanel("cover", {100, 100}, {60, 60});
    // The label is the topmost target but has no handlers, so the press has to climb to its
    // parent, the cover.
    GameObject* label = engine.CreateObject("label", cover);
    label->AddComponent<Panel>();
    auto* coverEvents = cover->AddComponent<Events>();
    // RaycastTop() takes a world point; (100, 100) is the same place as screen point (100, 300).
    EXPECT_EQ(engine.Input().RaycastTop({100, 100}), label);
    engine.Input().PointerDown(0, {100, 300});
    engine.Input().PointerUp(0, {100, 300});
    EXPECT_EQ(coverEvents->log.back(), "tap");
    EXPECT_EQ(std::count(events->log.begin(), events->log.end(), "tap"), 0);

    // Not a raycast target: the press falls through to the card.
    label->GetComponent<Panel>()->SetRaycastTarget(false);
    // Both must be switched off, since the cover alone would still catch the press.
    cover->GetComponent<Panel>()->SetRaycastTarget(false);
    engine.Input().PointerDown(0, {100, 300});
    engine.Input().PointerUp(0, {100, 300});
    EXPECT_EQ(events->log.back(), "tap");
}

TEST_F(InputTest, ADisabledRaycasterOrABlockingGroupMakesTheScreenDeaf)
{
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(engine.Input().RaycastTop({100, 100}), nullptr);
    // Enabled again so that the next empty result can only come from the canvas group.
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    card->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(engine.Input().RaycastTop({100, 100}), nullptr);
}

TEST_F(InputTest, ScreenAndWorldPointsMirrorTheVerticalAxis)
{
    // 400 - 30 = 370. Applying both conversions must return the starting point.
    EXPECT_EQ(engine.ScreenToWorld({10, 30}), Vec2(10, 370));
    EXPECT_EQ(engine.WorldToScreen(engine.ScreenToWorld({10, 30})), Vec2(10, 30));
}

TEST_F(InputTest, TheBackKeyCountsForTheNextFrameOnly)
{
    EXPECT_FALSE(engine.Input().BackKeyWentDownThisFrame());
    engine.Input().BackKey();
    EXPECT_FALSE(engine.Input().BackKeyWentDownThisFrame()); // the frame that handles it has not begun
    // Step() begins the frame in which the key press becomes visible. The next frame, after
    // EndFrame(), no longer reports it.
    engine.Step(1.0 / 60);
    EXPECT_TRUE(engine.Input().BackKeyWentDownThisFrame());
    engine.EndFrame();
    engine.Step(1.0 / 60);
    EXPECT_FALSE(engine.Input().BackKeyWentDownThisFrame());
}

TEST_F(InputTest, AQuickSecondClickInPlaceCountsAsADoubleClick)
{
    struct Case {
        const char* name;
        double pause; // seconds between the two clicks
        Vec2 second;  // where the second click is, the first being at the card's centre
        int count;
    };
    // Each row breaks at most one condition. The first click always counts 1; the second counts 2
    // only if it is both soon enough and close enough.
    const Case cases[] = {
        {"quick and in place", 0.3, {102, 301}, 2},
        {"too slow", 0.7, {100, 300}, 1},
        {"moved away", 0.1, {130, 300}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events->clickCounts.clear();
        // One second is longer than the 0.7 that the second row shows to be too slow, so no row
        // continues the clicks of the row before.
        engine.Step(1); // well after any earlier click
        for (Vec2 at : {Vec2{100, 300}, c.second}) {
            engine.Input().PointerDown(0, at);
            engine.Input().PointerUp(0, at);
            // Advances engine time, which is what the pause between clicks is measured in, so the
            // test does not really wait.
            engine.Step(c.pause);
        }
        EXPECT_EQ(events->clickCounts, (std::vector<int>{1, c.count}));
    }
}

TEST_F(InputTest, KeysAndSecondaryClicksGoToTheNewestListenerThatTakesThem)
{
    std::vector<std::string> heard;
    // The returned id is what RemoveListener() needs later.
    int first = engine.Input().AddKeyListener([&](const KeyPress& k) {
        heard.push_back(std::string("first ") + k.letter);
        return true;
    });
    engine.Input().AddKeyListener([&](const KeyPress& k) {
        heard.push_back(std::string("second ") + k.letter);
        // Returning true takes the key and stops the search; false passes it to the next older
        // listener.
        return k.letter == 'a';
    });
    engine.Input().AddSecondaryClickListener([&](Vec2 world) {
        heard.push_back("right " + std::to_string(static_cast<int>(world.y)));
        return true;
    });
    engine.Input().KeyDown({Key::Letter, 'a'});
    engine.Input().KeyDown({Key::Letter, 'b'});
    engine.Input().SecondaryClick({100, 300}); // y down on the screen, up in the world
    engine.Input().RemoveListener(first);
    engine.Input().KeyDown({Key::Letter, 'c'});
    // 'a' stops at the newer listener, while 'b' is declined there and reaches the older one.
    // After the removal 'c' is declined with nobody left to ask. The click at screen y 300 arrives
    // as world y 100.
    EXPECT_EQ(heard, (std::vector<std::string>{"second a", "second b", "first b", "right 100", "second c"}));
}

TEST(KeyNames, ParseAsScriptsWriteThem)
{
    struct Case {
        const char* text;
        std::optional<KeyPress> press;
    };
    // Names and modifiers ignore case, and a letter is stored in lower case, so "Ctrl+Z" gives 'z'
    // with the control flag. An unknown modifier, a missing key, an unsupported name or a digit
    // gives no key at all, not a partial match.
    const Case cases[] = {
        {"Enter", KeyPress{Key::Enter}},
        {"Shift+Tab", KeyPress{Key::Tab, 0, false, true}},
        {"Ctrl+Z", KeyPress{Key::Letter, 'z', true}},
        {"ctrl+shift+left", KeyPress{Key::Left, 0, true, true}},
        {"d", KeyPress{Key::Letter, 'd'}},
        {"Space", KeyPress{Key::Space}},
        {"Alt+Z", std::nullopt},
        {"Ctrl+", std::nullopt},
        {"PageUp", std::nullopt},
        {"1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseKey(c.text), c.press) << c.text;
}

} // namespace
