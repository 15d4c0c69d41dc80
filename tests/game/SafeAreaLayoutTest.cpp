/*
 * Checks how the layout panels move or resize UI rectangles for the notch, the home bar and a
 * banner ad. The fixture provides a device with a safe area and a canvas at half scale. Each test
 * hangs panels on bars or on a filling rectangle, runs frames or asks for a new layout, and
 * compares edges in screen pixels. Insets and banner heights are pixels while bar sizes are canvas
 * units, so a bar of 200 units measures 100 pixels. The running theme is that a repeated layout
 * must not add the same offset twice.
 */
#include "AdFakes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "engine/ui/Canvas.h"
#include "game/ads/MyAdHelper.h"
#include "game/boards/HandLayoutControl.h"
#include "game/layouts/BannerOffsetSizePannel.h"
#include "game/layouts/BannerPositionPanenl.h"
#include "game/layouts/BannerSizePannel.h"
#include "game/layouts/BottomPositionPannel.h"
#include "game/layouts/BottomSizePannel.h"
#include "game/layouts/SafeAreaBottomOffsetSizePannel.h"
#include "game/layouts/SafeAreaPositionPannel.h"
#include "game/layouts/SafeAreaSizePannel.h"
#include "game/layouts/SafeAreaTopOffsetSizePannel.h"
#include "game/layouts/ScreenSizeHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A 540 x 960 phone with an 88-pixel notch and a 68-pixel home bar, and a
// table layer laid out for 1080 x 1920 (half a pixel per unit).
class SafeAreaLayoutTest : public ::testing::Test {
protected:
    // The banner height comes from a static helper. Zero or less removes the helper altogether,
    // which stands for no banner.
    static void SetBannerHeight(float pixels)
    {
        if (pixels > 0)
            MyAdHelper::baseHelper = std::make_unique<StubBaseHelper>(pixels);
        else
            MyAdHelper::baseHelper.reset();
    }
    SafeAreaLayoutTest()
    {
        services.device = &device;
        device.SetScreenSize(540, 960);
        // The rectangle is measured from the bottom left: it starts 68 up and is 804 high, so 960
        // - 68 - 804 = 88 pixels remain at the top.
        device.SetSafeArea(PixelRect{0, 68, 540, 960 - 88 - 68});
        world.SetScreenSize({540, 960});
        canvas = world.CreateObject("PlayScene");
        auto* layer = canvas->AddComponent<Canvas>();
        layer->referenceResolution = {1080, 1920};
        layer->screenMatchMode = Canvas::ScreenMatchMode::Expand;
        // Brings the canvas to its scale of 0.5 before any bar is created under it.
        layer->Refit();
        // The helper is static, so a banner left by another test would shift every edge measured
        // here.
        SetBannerHeight(0);
        SetLogToStderr(false);
    }
    ~SafeAreaLayoutTest() override
    {
        // Both settings are global and would otherwise reach into later tests.
        SetBannerHeight(0);
        SetLogToStderr(true);
    }

    // A bar across the top (pivot at its top edge), or across the bottom.
    GameObject* TopBar(float height)
    {
        GameObject* o = world.CreateObject("top", canvas);
        o->SetAnchors({0, 1}, {1, 1});
        // With the pivot on the top edge, a change of height moves only the lower edge.
        o->SetPivot({0.5f, 1});
        // A width of 0 means no difference from the anchors, which span the full canvas.
        o->SetSizeDelta({0, height});
        return o;
    }
    GameObject* BottomBar(float height)
    {
        GameObject* o = world.CreateObject("bottom", canvas);
        o->SetAnchors({0, 0}, {1, 0});
        // The mirror image of the top bar: the lower edge stays put and extra height goes upwards.
        o->SetPivot({0.5f, 0});
        o->SetSizeDelta({0, height});
        return o;
    }
    GameObject* Filling()
    {
        GameObject* o = world.CreateObject("fill", canvas);
        o->SetStretch();
        return o;
    }

    void Frame()
    {
        world.Step(1.0 / 60);
        world.EndFrame();
    }

    // Lays out every panel under the canvas again without running a frame, so a test can repeat
    // the layout as often as it likes.
    void Relayout()
    {
        for (auto* panel : canvas->GetComponentsInChildren<LayoutUpdater>(true))
            panel->UpdateLayout();
    }

    // Members are destroyed in reverse order, so the world goes first, while the services scope
    // and the device still exist.
    DesktopDeviceServices device;
    Services services;
    ServicesScope scope{services};
    Engine world;
    GameObject* canvas = nullptr;
};

TEST_F(SafeAreaLayoutTest, TheInsetsComeFromTheDevicesSafeArea)
{
    EXPECT_EQ(ScreenSizeHelper::ScreenOffsetTop(), 88);
    EXPECT_EQ(ScreenSizeHelper::ScreenOffsetBottom(), 68);
    // With no safe area reported, both insets are 0 instead of keeping the last known values.
    device.SetSafeArea(std::nullopt);
    EXPECT_EQ(ScreenSizeHelper::ScreenOffsetTop(), 0);
    EXPECT_EQ(ScreenSizeHelper::ScreenOffsetBottom(), 0);
}

// Edges in screen pixels (y up): the panels move them by the insets.
TEST_F(SafeAreaLayoutTest, EachSafeAreaPanelMovesItsEdgeByTheInsetOnce)
{
    // Each panel type gets its own object, so that one panel's change can't hide another's.
    GameObject* moved = TopBar(84);
    moved->AddComponent<SafeAreaPositionPannel>();
    GameObject* grown = TopBar(84);
    grown->AddComponent<SafeAreaSizePannel>();
    GameObject* lowered = Filling();
    lowered->AddComponent<SafeAreaTopOffsetSizePannel>();
    GameObject* raised = Filling();
    raised->AddComponent<SafeAreaBottomOffsetSizePannel>();
    GameObject* lifted = BottomBar(200);
    lifted->AddComponent<BottomPositionPannel>();
    GameObject* taller = BottomBar(200);
    taller->AddComponent<BottomSizePannel>();
    Frame();
    // The second frame would expose a panel that adds its inset again: the top edge would then sit
    // 176 pixels down instead of 88.
    Frame();

    EXPECT_FLOAT_EQ(moved->WorldRect().Max().y, 960 - 88);
    // 84 units at half scale are 42 pixels. The position panel must leave this height alone.
    EXPECT_FLOAT_EQ(moved->WorldRect().height, 42);
    EXPECT_FLOAT_EQ(grown->WorldRect().Max().y, 960); // grows down from its top
    // The 88 pixels of the inset have to become 176 canvas units for this sum to come out.
    EXPECT_FLOAT_EQ(grown->WorldRect().height, 42 + 88);
    EXPECT_FLOAT_EQ(lowered->WorldRect().Max().y, 960 - 88);
    EXPECT_FLOAT_EQ(lowered->WorldRect().Min().y, 0);
    EXPECT_FLOAT_EQ(raised->WorldRect().Min().y, 68);
    EXPECT_FLOAT_EQ(raised->WorldRect().Max().y, 960);
    EXPECT_FLOAT_EQ(lifted->WorldRect().Min().y, 68);
    EXPECT_FLOAT_EQ(lifted->WorldRect().height, 100);
    EXPECT_FLOAT_EQ(taller->WorldRect().Min().y, 0);
    EXPECT_FLOAT_EQ(taller->WorldRect().height, 100 + 68);
}

TEST_F(SafeAreaLayoutTest, WithoutInsetsNothingMoves)
{
    device.SetSafeArea(std::nullopt);
    GameObject* bar = TopBar(84);
    // A starting offset other than zero, so a panel that resets the position instead of adding to
    // it would be noticed.
    bar->SetAnchoredPosition({0, -18});
    bar->AddComponent<SafeAreaPositionPannel>();
    bar->AddComponent<SafeAreaTopOffsetSizePannel>();
    Frame();
    EXPECT_EQ(bar->AnchoredPosition(), (Vec2{0, -18}));
    EXPECT_EQ(bar->SizeDelta(), (Vec2{0, 84}));
}

TEST_F(SafeAreaLayoutTest, BannerPanelsFollowTheBannerWithoutDrift)
{
    GameObject* moved = BottomBar(200);
    moved->AddComponent<BannerPositionPanenl>();
    GameObject* grown = BottomBar(200);
    grown->AddComponent<BannerSizePannel>();
    GameObject* raised = Filling();
    raised->AddComponent<BannerOffsetSizePannel>();
    Frame(); // placed before the banner has loaded
    EXPECT_FLOAT_EQ(moved->WorldRect().Min().y, 0);

    SetBannerHeight(50);
    // Every pass must give the same edges. A panel that worked from its current position instead
    // of its original one would stand at 50, 100 and then 150.
    for (int again = 0; again < 3; ++again) {
        Relayout();
        EXPECT_FLOAT_EQ(moved->WorldRect().Min().y, 50);
        EXPECT_FLOAT_EQ(moved->WorldRect().height, 100);
        EXPECT_FLOAT_EQ(grown->WorldRect().Min().y, 0);
        EXPECT_FLOAT_EQ(grown->WorldRect().height, 150);
        EXPECT_FLOAT_EQ(raised->WorldRect().Min().y, 50);
        EXPECT_FLOAT_EQ(raised->WorldRect().Max().y, 960);
    }
    // The way back matters as well: with no banner, each rectangle returns to where it was first
    // placed.
    SetBannerHeight(0); // the banner went away
    Relayout();
    EXPECT_FLOAT_EQ(moved->WorldRect().Min().y, 0);
    EXPECT_FLOAT_EQ(grown->WorldRect().height, 100);
    EXPECT_FLOAT_EQ(raised->WorldRect().Min().y, 0);
}

// Both panels change the height of one bar, so each may replace only its own share. Writing the
// full height from a remembered start would wipe out the other's part of 100 + 68 + 50 = 218
// pixels.
TEST_F(SafeAreaLayoutTest, BannerAndSafeAreaPanelsOnOneRectangleBothKeepTheirShare)
{
    GameObject* bar = BottomBar(200);
    bar->AddComponent<BannerSizePannel>();
    bar->AddComponent<BottomSizePannel>();
    Frame();
    SetBannerHeight(50);
    Relayout();
    Relayout();
    EXPECT_FLOAT_EQ(bar->WorldRect().height, 100 + 68 + 50);
}

TEST_F(SafeAreaLayoutTest, TheBannerSizePanelSaysWhenItLaysOut)
{
    std::vector<std::string> lines;
    // Registered before the panel exists, so that its first layout is caught. The callback holds a
    // reference to the local list and therefore has to be removed before the test returns.
    int id = AddLogListener([&lines](LogKind kind, const std::string& line) {
        if (kind == LogKind::Warning)
            lines.push_back(line);
    });
    BottomBar(200)->AddComponent<BannerSizePannel>();
    Frame();
    Relayout();
    RemoveLogListener(id);
    // One line comes from the frame and one from the explicit layout, so a panel that laid out
    // twice in its first frame would fail here.
    EXPECT_EQ(lines, (std::vector<std::string>{"BannerSizePannel UpdateLayout", "BannerSizePannel UpdateLayout"}));
}

} // namespace
