/*
 * Feeds raw pointer input to a card and records, as words in a log, which callbacks the trigger
 * raises. The trigger applies its own limit of twenty pixels on top of the platform's smaller drag
 * threshold, so a press ends either as one tap or as a start, some drags and an end. PressAndMove
 * and Release form one gesture and must get the same distance. The tests also cover input without
 * frames in between and an application pause in the middle of a press.
 */
#include "framework/Inputs/CorvaneEventTrigger.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Corvane::Inputs::CorvaneEventTrigger;

namespace {

// Draws nothing; it is there to give the raycaster a graphic to hit.
class Card : public Graphic {
public:
    void Draw(DrawContext&) override {}
};

// A card under the pointer with the adapter on it, as the table sets it up.
class CorvaneEventTriggerTest : public ::testing::Test {
protected:
    CorvaneEventTriggerTest()
    {
        world.SetScreenSize({400, 400});
        GameObject* canvas = world.CreateObject("Canvas");
        // The reference resolution equals the screen size, so one canvas unit is one pixel and the
        // distances in the tests can be read as pixels.
        canvas->AddComponent<Canvas>()->referenceResolution = {400, 400};
        canvas->AddComponent<GraphicRaycaster>();
        canvas->GetComponent<Canvas>()->Refit();
        GameObject* card = world.CreateObject("card", canvas);
        card->SetAnchors({0, 0}, {0, 0});
        card->SetSizeDelta({150, 210});
        // Both anchors sit in the corner, which puts the card's centre at (200, 200). It reaches
        // 75 to either side, so a move of 30 pixels stays on it.
        card->SetAnchoredPosition({200, 200});
        card->AddComponent<Card>();
        trigger = card->AddComponent<CorvaneEventTrigger>();
        trigger->onPointerClick.AddListener([this](PointerEventData&) { log.push_back("tap"); });
        trigger->onStartDrag.AddListener([this](PointerEventData&) { log.push_back("start"); });
        trigger->onDrag.AddListener([this](PointerEventData&) { log.push_back("drag"); });
        trigger->onEndDrag.AddListener([this](PointerEventData&) { log.push_back("end"); });
        // One frame passes before any input, so the new components have been stepped once when the
        // first press comes.
        Frame();
    }

    void Frame()
    {
        world.Step(1.0 / 60);
        world.EndFrame();
    }

    // Presses the card's centre and moves right a pixel at a time, a frame per pixel.
    void PressAndMove(int pixels)
    {
        world.Input().PointerDown(0, {200, 200});
        Frame();
        for (int x = 1; x <= pixels; ++x) {
            world.Input().PointerMove(0, {200.0f + x, 200});
            Frame();
        }
    }

    void Release(int pixels)
    {
        // The pointer goes up where the last move left it, so the release adds no distance of its
        // own.
        world.Input().PointerUp(0, {200.0f + pixels, 200});
        Frame();
    }

    Engine world;
    CorvaneEventTrigger* trigger = nullptr;
    std::vector<std::string> log;
};

TEST_F(CorvaneEventTriggerTest, APressIsATapUpToTwentyPixelsAndADragBeyond)
{
    ASSERT_LT(world.Input().dragThreshold, 15); // the platform begins its drag first
    struct Case {
        int pixels;
        std::vector<std::string> events;
    };
    // The move that crosses the limit raises start and no drag. With 25 pixels, the 21st gives
    // start and the 22nd to 25th give four drags.
    std::vector<std::string> drag21{"start", "end"};
    std::vector<std::string> drag25{"start", "drag", "drag", "drag", "drag", "end"};
    for (const Case& c : {Case{0, {"tap"}}, Case{5, {"tap"}}, Case{15, {"tap"}}, Case{20, {"tap"}}, Case{21, drag21},
                          Case{25, drag25}}) {
        log.clear();
        PressAndMove(c.pixels);
        Release(c.pixels);
        EXPECT_EQ(log, c.events) << c.pixels << " px";
        // The cases share one trigger, so it must be back at rest before the next press.
        EXPECT_FALSE(trigger->IsPressActive());
        EXPECT_FALSE(trigger->IsDragging());
    }
}

TEST_F(CorvaneEventTriggerTest, AOneJumpDragStartsAtOnce)
{
    world.Input().PointerDown(0, {200, 200});
    // The first move covers 40 pixels and passes both limits at once, giving start; the second
    // gives drag. No frame runs, so the events come straight from the input calls.
    world.Input().PointerMove(0, {200, 240});
    world.Input().PointerMove(0, {200, 250});
    world.Input().PointerUp(0, {200, 250});
    EXPECT_EQ(log, (std::vector<std::string>{"start", "drag", "end"}));
}

TEST_F(CorvaneEventTriggerTest, TheNextPlainTapArrivesOnceTheFrameOfADragHasEnded)
{
    PressAndMove(30);
    Release(30);
    // Release has run a frame, so the drag is over; its 30 pixels must not count against the new
    // press.
    log.clear();
    world.Input().PointerDown(0, {200, 200});
    world.Input().PointerUp(0, {200, 200});
    EXPECT_EQ(log, std::vector<std::string>{"tap"});
}

TEST_F(CorvaneEventTriggerTest, ComingBackFromTheBackgroundEndsAHeldPressOnce)
{
    PressAndMove(30);
    ASSERT_TRUE(trigger->IsDragging());
    world.SendApplicationPause(true);
    // Going to the background changes nothing yet; the press ends on the return.
    EXPECT_TRUE(trigger->IsPressActive());
    world.SendApplicationPause(false);
    EXPECT_FALSE(trigger->IsPressActive());
    EXPECT_EQ(log.back(), "end");
    size_t before = log.size();
    Release(30); // the platform's own end comes later and is not ours
    EXPECT_EQ(log.size(), before);

    log.clear();
    PressAndMove(12); // past the platform's threshold, short of a drag
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    // A press ended by the return is judged like a normal release: 12 pixels is within twenty, so
    // it counts as a tap.
    EXPECT_EQ(log, std::vector<std::string>{"tap"});
}

} // namespace
