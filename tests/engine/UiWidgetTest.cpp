/*
 * Drives buttons, toggles, scroll views and template-made widgets through a real Engine and checks
 * the state that results. The fixture owns the engine and a 400x400 canvas, and its helpers place
 * objects in world space, send pointer events and run frames. Clicks are expected as soon as the
 * pointer calls return, while fades, gliding and springing back need frames to pass.
 * ScrollViewTest adds a long list to the same canvas and reads the outcome as the list's vertical
 * offset. The template test builds its widgets from JSON instead and reads their properties back
 * before a frame has run.
 */
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// GoogleTest constructs a new fixture object for each TEST_F, so the engine, canvas and listeners
// of one test do not reach the next.
class UiWidgetTest : public ::testing::Test {
protected:
    UiWidgetTest()
    {
        // Screen and reference resolution are both 400x400, so a canvas unit, a world unit and a
        // pixel have the same length and the tests can use plain numbers. Refit comes after the
        // new reference size because the fixture runs no frame here that could apply it.
        engine.SetScreenSize({400, 400});
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {400, 400};
        canvas->GetComponent<Canvas>()->Refit();
        canvas->AddComponent<GraphicRaycaster>();
    }
    // A touchable object centred at `centre` (world, y up) of `size`.
    GameObject* Panel(GameObject* parent, const char* name, Vec2 centre, Vec2 size)
    {
        GameObject* o = engine.CreateObject(name, parent);
        o->SetSizeDelta(size);
        o->SetPosition(centre);
        o->AddComponent<Image>();
        return o;
    }
    // Taps at a world point (the event system takes window points, y down).
    void Tap(Vec2 world)
    {
        // No frame runs between or after the two calls, so a listener must have been called by the
        // time PointerUp returns.
        engine.Input().PointerDown(0, engine.WorldToScreen(world));
        engine.Input().PointerUp(0, engine.WorldToScreen(world));
    }
    // The default step is a sixtieth of a second: 10 frames are about 0.17 s, 30 are half a
    // second.
    void Frames(int count, double dt = 1.0 / 60)
    {
        for (int i = 0; i < count; ++i) {
            engine.Step(dt);
            engine.EndFrame();
        }
    }
    // Drags from `from` by `by` in `steps` moves, a frame after each.
    void Drag(Vec2 from, Vec2 by, int steps, bool release = true)
    {
        engine.Input().PointerDown(0, engine.WorldToScreen(from));
        // Pressing, moving and lifting are spread over frames so that the scroll view sees time
        // pass and can work out a velocity.
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division in floating point; with integers i / steps would be 0
            // until the last move. For 5 steps the fractions are 0.2, 0.4 and so on up to 1, so
            // the last move already lands on the release point.
            engine.Input().PointerMove(0, engine.WorldToScreen(from + by * (static_cast<float>(i) / steps)));
            Frames(1);
        }
        if (release)
            engine.Input().PointerUp(0, engine.WorldToScreen(from + by));
    }

    Engine engine;
    GameObject* canvas;
};

TEST_F(UiWidgetTest, AButtonClicksOnATapUnlessItIsNotInteractable)
{
    GameObject* o = Panel(canvas, "button", {200, 200}, {100, 50});
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    // The button covers x 150 to 250 and y 175 to 225, so this point misses it on both axes.
    Tap({300, 300}); // beside it
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap({200, 200});
    // Press obeys the interactable flag just as a tap does, and its return value tells whether the
    // click went through.
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(true);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 2);
    button->RemoveAllListeners();
    Tap({200, 200});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiWidgetTest, AButtonShowsItsStateByTintingItsGraphicAndKeepsTheColourTheGameSet)
{
    GameObject* o = Panel(canvas, "button", {200, 200}, {100, 50});
    auto* image = o->GetComponent<Image>();
    image->SetColor({1, 0.5f, 0, 1});
    // No target graphic is given: the button tints the Image on its own object, which Panel has
    // already added.
    auto* button = o->AddComponent<Button>();
    Selectable::ColorBlock colors;
    colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    colors.disabled = {1, 1, 1, 0.25f};
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    // The normal tint is in place straight after SetColors, with no frame and no fade.
    EXPECT_EQ(image->Tint(), colors.normal);

    engine.Input().PointerDown(0, engine.WorldToScreen({200, 200}));
    // One frame is about 0.017 s of a 0.1 s fade, so the tint is still on its way. The ten frames
    // that follow outlast the fade.
    Frames(1);
    EXPECT_NE(image->Tint(), colors.pressed) << "the tint fades over fadeDuration";
    Frames(10);
    EXPECT_EQ(image->Tint(), colors.pressed);
    EXPECT_EQ(image->GetColor(), (Color{1, 0.5f, 0, 1}));
    // The drawn colour is the product of the set colour and the tint: 1 * 0.5 = 0.5 and 0.5 * 0.5
    // = 0.25. The set colour itself stays untouched, so the tint can be taken off again without
    // loss.
    EXPECT_EQ(image->DrawColor(), (Color{0.5f, 0.25f, 0, 1}));
    engine.Input().PointerUp(0, engine.WorldToScreen({200, 200}));
    Frames(10);
    EXPECT_NE(image->Tint(), colors.pressed);

    button->SetInteractable(false);
    Frames(10);
    EXPECT_EQ(image->Tint(), colors.disabled);
    EXPECT_FALSE(button->WantsUpdate()) << "a finished fade lets the loop sleep";
}

TEST_F(UiWidgetTest, AButtonWithADisabledAlphaDimsItsIconAndLabelWhileItCannotBePressed)
{
    // A bar button: a clear background, the look is its children.
    GameObject* o = Panel(canvas, "button", {200, 200}, {100, 50});
    GameObject* icon = Panel(o, "icon", {200, 210}, {40, 30});
    GameObject* label = Panel(o, "label", {200, 185}, {90, 15});
    auto* button = o->AddComponent<Button>();
    // Looks the object up among the items the renderer would draw, so the result includes alpha
    // inherited from its parents. An object that is not drawn gives -1, which cannot be mistaken
    // for a fully transparent one.
    auto drawnAlpha = [&](GameObject* part) {
        for (const DrawItem& item : SceneRenderer::Collect(engine))
            if (item.graphic->gameObject() == part)
                return item.alpha;
        return -1.0f;
    };
    button->SetInteractable(false);
    EXPECT_EQ(drawnAlpha(icon), 1.0f) << "without a disabled alpha only the target graphic is tinted";

    // The button is already disabled here, so the new alpha has to take effect at once and not
    // wait for the next change of state.
    button->SetDisabledAlpha(0.4f);
    EXPECT_FLOAT_EQ(drawnAlpha(icon), 0.4f);
    EXPECT_FLOAT_EQ(drawnAlpha(label), 0.4f);
    button->SetInteractable(true);
    EXPECT_EQ(drawnAlpha(icon), 1.0f);

    // A group the object has of its own (a fade) is not the button's to set.
    GameObject* faded = Panel(canvas, "faded", {100, 100}, {50, 50});
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* other = faded->AddComponent<Button>();
    other->SetDisabledAlpha(0.4f);
    other->SetInteractable(false);
    // The two alphas multiply to 0.2. A result of 0.4 would mean the button had overwritten the
    // group's own value, and 1 after enabling it again would mean that value was lost.
    EXPECT_FLOAT_EQ(drawnAlpha(faded), 0.5f * 0.4f);
    other->SetInteractable(true);
    EXPECT_FLOAT_EQ(drawnAlpha(faded), 0.5f);
}

TEST_F(UiWidgetTest, TogglesFlipOnATapAndAGroupKeepsOneOn)
{
    GameObject* groupObject = engine.CreateObject("group", canvas);
    auto* group = groupObject->AddComponent<ToggleGroup>();
    // The check lies centred inside its toggle's 50x50 area and is switched on and off with the
    // value, which is why the test reads its Enabled flag.
    auto makeToggle = [&](const char* name, Vec2 at) {
        GameObject* o = Panel(canvas, name, at, {50, 50});
        GameObject* check = Panel(o, "check", at, {30, 30});
        auto* t = o->AddComponent<Toggle>();
        t->SetCheckGraphic(check->GetComponent<Image>());
        t->SetGroup(group);
        return t;
    };
    Toggle* a = makeToggle("a", {100, 200});
    Toggle* b = makeToggle("b", {300, 200});
    std::vector<std::pair<char, bool>> changes;
    a->onValueChanged.AddListener([&](bool on) { changes.emplace_back('a', on); });
    b->onValueChanged.AddListener([&](bool on) { changes.emplace_back('b', on); });

    Tap({100, 200});
    EXPECT_TRUE(a->IsOn());
    EXPECT_TRUE(a->CheckGraphic()->Enabled());
    EXPECT_FALSE(b->CheckGraphic()->Enabled());
    Tap({300, 200});
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    Tap({300, 200}); // the one that is on stays on
    EXPECT_TRUE(b->IsOn());
    // The order matters: the toggle losing its place reports before the one taking it. The third
    // tap changed nothing and so adds no entry.
    EXPECT_EQ(changes, (std::vector<std::pair<char, bool>>{{'a', true}, {'a', false}, {'b', true}}));

    group->allowSwitchOff = true;
    Tap({300, 200});
    EXPECT_FALSE(b->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    b->SetIsOnWithoutNotify(true);
    // Had the silent setter notified, the last entry would be {'b', true}; it is still the one
    // from the tap that switched b off.
    EXPECT_EQ(changes.back(), (std::pair<char, bool>{'b', false}));
}

// Adds a vertical list to the canvas. The view spans y 100 to 300, and the list can travel 800 -
// 200 = 600 units before its bottom edge meets the view's.
class ScrollViewTest : public UiWidgetTest {
protected:
    ScrollViewTest()
    {
        // A 200x200 view over a 200x800 list that starts at its top.
        view = Panel(canvas, "view", {200, 200}, {200, 200});
        view->AddComponent<RectMask2D>();
        content = engine.CreateObject("content", view);
        // Both anchors sit on the view's top edge, from its left to its right corner. A size delta
        // of 0 in x therefore means as wide as the view, and with the pivot at the top an offset
        // of 0 puts the list's first line at the view's upper edge.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 800});
        content->SetAnchoredPosition({0, 0});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        Frames(1);
    }
    // Grows as the list moves up: 0 shows its top, 600 its bottom, and a negative value means it
    // is pulled down past its top.
    float Y() const { return content->AnchoredPosition().y; }
    void Settle()
    {
        // The cap of 600 frames, ten seconds of engine time, ends the loop even if the scroll view
        // does not come to rest.
        for (int i = 0; i < 600 && scroll->WantsUpdate(); ++i)
            Frames(1);
    }

    GameObject* view;
    GameObject* content;
    ScrollRect* scroll;
};

TEST_F(ScrollViewTest, ADragMovesTheContentAndInertiaCarriesItOnUntilItStops)
{
    std::vector<float> reported;
    scroll->onValueChanged.AddListener([&](Vec2 p) { reported.push_back(p.y); });
    Drag({200, 150}, {0, 100}, 5);
    EXPECT_NEAR(Y(), 100, 0.01f) << "the content follows the finger";
    EXPECT_GT(scroll->Velocity().y, 100);
    // Kept from the moment of release, so the slowing down half a second later is measured against
    // this drag's own speed.
    float speed = scroll->Velocity().y;
    Frames(30);
    EXPECT_GT(Y(), 150) << "it glides on after the finger lifts";
    EXPECT_LT(scroll->Velocity().y, speed * 0.5f) << "and slows down";
    Settle();
    EXPECT_FALSE(scroll->WantsUpdate()) << "at rest the loop may sleep";
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    EXPECT_GT(Y(), 150);
    EXPECT_LE(Y(), 600);
    ASSERT_FALSE(reported.empty());
    // The last report must match the resting place. At an offset of 150, for example, it would be
    // 1 - 150 / 600 = 0.75.
    EXPECT_NEAR(reported.back(), 1 - Y() / 600, 1e-4f);
}

TEST_F(ScrollViewTest, ElasticContentPulledPastItsEdgeSpringsBackAndClampedContentStops)
{
    Drag({200, 250}, {0, -150}, 5); // pulls the top of the list down into the view
    EXPECT_LT(Y(), -10) << "elastic content follows the finger part of the way";
    EXPECT_GT(Y(), -150);
    Settle();
    EXPECT_NEAR(Y(), 0, 1e-3f);

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Checked without settling first: clamped content may not leave its edge even while the finger
    // is pulling.
    Drag({200, 250}, {0, -150}, 5);
    EXPECT_NEAR(Y(), 0, 1e-3f);
    // A fling towards the far end stops at it.
    Drag({200, 110}, {0, 180}, 1);
    Settle();
    EXPECT_NEAR(Y(), 600, 1e-3f);
}

TEST_F(ScrollViewTest, AButtonInTheListIsNotClickedWhenItsPressBecomesADrag)
{
    GameObject* item = Panel(content, "item", {200, 250}, {180, 60});
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    Frames(1);

    Tap({200, 250});
    EXPECT_EQ(clicks, 1) << "a tap on it is still a click";

    // The item moves up with the finger, to y 260 to 320, and the finger lifts at 290, still over
    // the button. The click is thus dropped because the press became a drag, not because the
    // pointer had left.
    Drag({200, 250}, {0, 40}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Y(), 40, 0.01f) << "the scroll view took the drag";
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ScrollViewTest, NormalizedPositionRunsFromTheBottomToTheTopOfTheContent)
{
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 600, 0.01f);
    scroll->SetNormalizedPosition({0, 0.25f});
    // A quarter of the way up from the bottom: 600 * (1 - 0.25) = 450.
    EXPECT_NEAR(Y(), 450, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
    // At this speed five frames would carry the list some 40 units, and 150 are free before the
    // end, so an unstopped glide would show.
    scroll->SetVelocity({0, 500});
    scroll->StopMovement();
    Frames(5);
    EXPECT_NEAR(Y(), 450, 0.01f);
}

TEST_F(UiWidgetTest, TemplatesSetWidgetsUpByTheirKeys)
{
    // Paths count from the template's root, and "." is the root itself. The button names a label
    // written further down, so a reference must also work for an object that comes later in the
    // text. The bar says "component" for the kind of widget, which frees "type" for the image
    // type; the toggle's image uses "type" and "imageType" for the same two things.
    auto data = nlohmann::json::parse(R"({
      "name": "Popup",
      "components": [ { "type": "ToggleGroup", "allowSwitchOff": true } ],
      "children": [
        { "name": "button", "rect": { "size": [120, 40] },
          "components": [
            { "type": "Button", "interactable": false, "targetGraphic": "button/label", "pressedColor": "#808080" } ],
          "children": [
            { "name": "label", "rect": { "stretch": true },
              "components": [ { "type": "Text", "text": "OK", "fontSize": 30, "alignment": "MiddleCenter",
                                "color": "#ff0000", "horizontalOverflow": "overflow", "bestFit": true,
                                "minSize": 12, "maxSize": 50 } ] } ] },
        { "name": "toggle", "components": [ { "type": "Image", "imageType": "sliced" },
                                            { "type": "Toggle", "isOn": true, "group": ".", "graphic": "toggle/check" } ],
          "children": [ { "name": "check", "components": [ { "type": "Image", "sprite": "" } ] } ] },
        { "name": "bar", "components": [ { "component": "Image", "type": "filled", "fillMethod": "vertical", "fillOrigin": "top",
                                          "fillAmount": 0.3, "preserveAspect": true } ] },
        { "name": "list", "components": [ { "type": "ScrollRect", "content": "list/content", "horizontal": false,
                                           "movementType": "clamped", "decelerationRate": 0.5 } ],
          "children": [ { "name": "content" } ] }
      ]
    })");
    GameObject* popup = engine.Templates().InstantiateJson(data, "Popup", canvas);
    ASSERT_TRUE(popup);
    auto* button = popup->Find("button")->GetComponent<Button>();
    auto* label = popup->Find("button/label")->GetComponent<Text>();
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->TargetGraphic(), label);
    // Hex 80 is 128, so each channel is 128 / 255, about 0.502, and alpha is 1 when the text gives
    // none.
    EXPECT_EQ(button->Colors().pressed, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_EQ(label->GetText(), "OK");
    EXPECT_EQ(label->FontSize(), 30);
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(label->GetHorizontalOverflow(), Text::HorizontalOverflow::Overflow);
    EXPECT_TRUE(label->BestFit());
    EXPECT_EQ(label->BestFitMaxSize(), 50);
    EXPECT_EQ(label->GetColor(), (Color{1, 0, 0, 1}));
    // No frame has run since the template was built, so the tint must have been set directly and
    // not faded in.
    EXPECT_EQ(label->Tint(), button->Colors().disabled) << "the disabled look shows from the start";

    auto* toggle = popup->Find("toggle")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggle->Group(), popup->GetComponent<ToggleGroup>());
    EXPECT_TRUE(popup->GetComponent<ToggleGroup>()->allowSwitchOff);
    EXPECT_EQ(toggle->CheckGraphic(), popup->Find("toggle/check")->GetComponent<Image>());
    EXPECT_EQ(popup->Find("toggle")->GetComponent<Image>()->GetType(), Image::Type::Sliced);

    auto* bar = popup->Find("bar")->GetComponent<Image>();
    EXPECT_EQ(bar->GetType(), Image::Type::Filled);
    EXPECT_EQ(bar->GetFillMethod(), Image::FillMethod::Vertical);
    // For a vertical fill the name "top" is stored as origin 1.
    EXPECT_EQ(bar->FillOrigin(), 1);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.3f);
    EXPECT_TRUE(bar->PreserveAspect());

    auto* list = popup->Find("list")->GetComponent<ScrollRect>();
    EXPECT_EQ(list->Content(), popup->Find("list/content"));
    EXPECT_FALSE(list->Horizontal());
    EXPECT_EQ(list->GetMovementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(list->DecelerationRate(), 0.5f);
}

} // namespace
