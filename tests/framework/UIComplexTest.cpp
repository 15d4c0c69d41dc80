/*
 * Exercises the parts that make a button react to touch: swapping its look, catching raycasts
 * without drawing, and pulsing when pressed. The fixture builds a canvas with one bare button
 * object, and each test adds the components it needs. Pointer events go either straight to a
 * component's handler or through the engine's input, which also covers the raycast. Changes of the
 * Button's interactable state are read after a frame.
 */
#include "framework/UIExtensions/UIComplex.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/UIExtensions/NoDrawingRayCast.h"
#include "framework/UIExtensions/UISelectable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace engine;
using namespace Corvane::UIExtensions;

namespace {

class UIComplexTest : public ::testing::Test {
protected:
    UIComplexTest()
    {
        // Screen and reference resolution are both 400 x 400, so the canvas needs no scaling.
        engine.SetScreenSize({400, 400});
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {400, 400};
        canvas->AddComponent<GraphicRaycaster>();
        button = engine.CreateObject("button_undo", canvas);
        button->SetSizeDelta({100, 60});
        button->AddComponent<NoDrawingRayCast>();
        Frame();
    }

    void Frame()
    {
        engine.Step(1.0 / 60);
        engine.EndFrame();
    }

    // "D" for Default, "L" for Light, "X" for Disable: the looks now shown.
    std::string Looks() const
    {
        // A look that is missing is skipped, and two looks active at once would give two letters,
        // so a comparison with one letter also proves that the others are hidden.
        static constexpr std::pair<const char*, char> kLooks[] = {{"Default", 'D'}, {"Light", 'L'}, {"Disable", 'X'}};
        std::string shown;
        for (auto [name, letter] : kLooks)
            if (GameObject* look = button->Find(name); look && look->ActiveSelf())
                shown += letter;
        return shown;
    }

    Engine engine;
    GameObject* canvas;
    GameObject* button;
    PointerEventData pointer;
};

TEST_F(UIComplexTest, UIComplexShowsTheLookOfTheButtonState)
{
    for (const char* name : {"Default", "Light", "Disable"})
        engine.CreateObject(name, button);
    auto* press = button->AddComponent<Button>();
    auto* looks = button->AddComponent<UIComplex>();
    EXPECT_EQ(looks->GetButton(), press);
    EXPECT_EQ(Looks(), "D");

    looks->OnPointerDown(pointer);
    EXPECT_EQ(Looks(), "L");
    looks->OnPointerUp(pointer);
    EXPECT_EQ(Looks(), "D");
    looks->OnPointerEnter(pointer);
    EXPECT_EQ(Looks(), "L");
    looks->OnPointerExit(pointer);
    EXPECT_EQ(Looks(), "D");

    press->SetInteractable(false);
    // UIComplex takes over the Button's state in a frame; the handler calls above needed none.
    Frame();
    EXPECT_FALSE(looks->interactable);
    EXPECT_EQ(Looks(), "X");
    looks->OnPointerDown(pointer); // a dead button does not light up
    EXPECT_EQ(Looks(), "X");

    press->SetInteractable(true);
    Frame();
    EXPECT_EQ(Looks(), "D");
}

TEST_F(UIComplexTest, UIComplexLightsUpUnderARealPress)
{
    engine.CreateObject("Default", button);
    engine.CreateObject("Light", button); // no "Disable" look: fine
    button->AddComponent<Button>();
    button->AddComponent<UIComplex>();
    // Input takes screen points, so the button's centre goes from local to world to screen.
    Vec2 centre = engine.WorldToScreen(button->TransformPoint(button->LocalRect().Center()));
    engine.Input().PointerDown(1, centre);
    EXPECT_EQ(Looks(), "L");
    engine.Input().PointerUp(1, centre);
    EXPECT_EQ(Looks(), "D");
}

TEST_F(UIComplexTest, NoDrawingRayCastCatchesTouchesOverItsRectangle)
{
    Vec2 centre = button->TransformPoint(button->LocalRect().Center());
    EXPECT_EQ(engine.Input().RaycastTop(centre), button);
    // The button is 100 wide, so a point 80 from its centre lies outside the half width of 50.
    EXPECT_EQ(engine.Input().RaycastTop(centre + Vec2{80, 0}), nullptr);
}

TEST_F(UIComplexTest, UISelectablePulsesOnRealTimeUnlessTheButtonIsDead)
{
    auto* press = button->AddComponent<Button>();
    auto* pulse = button->AddComponent<UISelectable>();
    engine.SetTimeScale(0);

    pulse->OnPointerDown(pointer);
    // Six frames are 0.1 s, where x is squeezed to 0.95 and y stretched to 1.05. The 16 frames
    // after that bring the time to about 0.37 s, when the pulse has ended and the scale is exactly
    // 1 again.
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_NEAR(button->LocalScale().x, 0.95f, 0.01f);
    EXPECT_NEAR(button->LocalScale().y, 1.05f, 0.01f);
    for (int i = 0; i < 16; ++i)
        Frame();
    EXPECT_EQ(button->LocalScale(), Vec2(1, 1));

    // With BreatheY set, only the height pulses and x keeps its scale of 1.
    pulse->BreatheY = true;
    pulse->OnPointerDown(pointer);
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1);
    EXPECT_NEAR(button->LocalScale().y, 1.05f, 0.01f);
    for (int i = 0; i < 16; ++i)
        Frame();

    press->SetInteractable(false);
    pulse->OnPointerDown(pointer);
    // Two frames would be enough for a started pulse to move the scale away from 1.
    Frame();
    Frame();
    EXPECT_EQ(button->LocalScale(), Vec2(1, 1));
}

} // namespace
