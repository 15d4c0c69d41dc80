/*
 * Drives the orientation manager with a simulated device and checks when it turns the screen and
 * tells its listeners. A test calls Start to size the device and create engine and manager,
 * changes the device through Turn or SetPhysicalOrientation, then runs frames, in which the
 * manager notices the change and acts. The fixture's own listener records each event with its
 * time, so tests can tell a screen turn from a reported change and measure the spacing between two
 * reports.
 */
#include "framework/ScreenOrientations/ScreenOrientationManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/platform/DesktopDeviceServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;
using Corvane::ScreenOrientations::CorvaneOrientation;
using Corvane::ScreenOrientations::ScreenOrientationManager;

namespace {

// A screen that steps every frame, like the table.
struct Stepping : Component {
    int steps = 0;
    // Asks for Update calls, so steps counts the frames this component took part in.
    void Awake() override { SetWantsUpdate(true); }
    void Update() override { ++steps; }
};

class ScreenOrientationManagerTest : public ::testing::Test {
protected:
    ScreenOrientationManagerTest() { services.device = &device; }

    // A device of this size starts; the manager decides.
    ScreenOrientationManager* Start(int width, int height)
    {
        // The size has to be set before the manager exists, because the starting orientation comes
        // from it: 2048x1536 starts in landscape, 1536x2048 in portrait.
        device.SetScreenSize(width, height);
        // Assigning the new engine directly would construct it while the old one was still alive,
        // hence the reset first.
        world.reset(); // one engine at a time
        world = std::make_unique<Engine>();
        world->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        ScreenOrientationManager* manager = ScreenOrientationManager::Get();
        // Adding a listener does not report the current orientation, so changes stays empty until
        // the first real event.
        manager->AddListener("test", [this](CorvaneOrientation o) {
            changes.push_back({world->Time().unscaledTime, o});
        });
        return manager;
    }

    // Resizes only the device; nothing happens until the next Frames call lets the manager look at
    // it.
    void Turn(int width, int height) { device.SetScreenSize(width, height); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            world->Step(1.0 / 60);
            world->EndFrame();
        }
    }

    struct Change {
        double at;
        CorvaneOrientation orientation;
    };

    // The world is declared after the device, services and scope, so the engine is torn down while
    // they still exist.
    DesktopDeviceServices device;
    Services services;
    ServicesScope scope{services};
    std::unique_ptr<Engine> world;
    std::vector<Change> changes;
};

TEST(ScreenOrientationShape, LandscapeIsOfferedOnlyBelowARatioOfOneAndAHalf)
{
    struct Case {
        int width, height;
        bool offered;
    };
    // The ratio is the longer side over the shorter, whichever way the device is held. 1500/1000
    // is exactly 1.5 and is refused, 1500/1001 is about 1.499 and is accepted, and an empty size
    // is refused.
    for (Case c : {Case{1080, 1920, false}, Case{1920, 1080, false}, Case{1536, 2048, true}, Case{2048, 1536, true},
                   Case{1000, 1500, false}, Case{1500, 1000, false}, Case{1001, 1500, true}, Case{800, 800, true},
                   Case{0, 0, false}})
        EXPECT_EQ(ScreenOrientationManager::OffersLandscape(c.width, c.height), c.offered)
            << c.width << "x" << c.height;
}

TEST_F(ScreenOrientationManagerTest, OneManagerOnItsOwnNamedObjectAndATemplatePlacedOneIsFound)
{
    ScreenOrientationManager* manager = Start(1536, 2048);
    EXPECT_EQ(ScreenOrientationManager::Get(), manager);
    EXPECT_EQ(manager->gameObject()->Name(), "Screen Origion Manager");
    EXPECT_EQ(manager->gameObject()->Parent(), nullptr);

    // The first manager goes with its engine, so its pointer must not be used below. In the new
    // engine Get has to find the placed component instead of creating the named object.
    world.reset();
    world = std::make_unique<Engine>();
    auto* placed = world->CreateObject("Screen")->AddComponent<ScreenOrientationManager>();
    EXPECT_EQ(ScreenOrientationManager::Get(), placed);
    EXPECT_EQ(world->FindRoot("Screen Origion Manager"), nullptr);
}

TEST_F(ScreenOrientationManagerTest, APhoneStaysPortraitWhateverTheDeviceDoes)
{
    ScreenOrientationManager* manager = Start(1080, 1920);
    EXPECT_FALSE(manager->SupportLandscape());
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Portrait);
    EXPECT_EQ(device.ScreenOrientation(), DeviceOrientation::Portrait); // locked
    Turn(1920, 1080);
    // Two seconds, longer than the rest between changes, so a turn that was merely delayed would
    // show up too.
    Frames(120);
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Portrait);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(device.ScreenOrientation(), DeviceOrientation::Portrait);
}

TEST_F(ScreenOrientationManagerTest, ATabletFollowsTheDeviceAndTurnsTheScreen)
{
    ScreenOrientationManager* manager = Start(1536, 2048);
    ASSERT_TRUE(manager->SupportLandscape());
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Portrait);
    Turn(2048, 1536);
    Frames(1);
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Landscape);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].orientation, CorvaneOrientation::Landscape);
    EXPECT_EQ(device.ScreenOrientation(), DeviceOrientation::LandscapeLeft);
}

TEST_F(ScreenOrientationManagerTest, AListenerMayReplaceTheScreenAtOnce)
{
    ScreenOrientationManager* manager = Start(1536, 2048);
    // A Ref turns false once its object is destroyed, which lets the test ask about the table
    // afterwards.
    Ref<GameObject> table = world->CreateObject("Vertical/PlayScene");
    table->AddComponent<Stepping>();
    Ref<Stepping> opened;
    manager->AddListener("app", [&](CorvaneOrientation) {
        // This runs inside the manager's notification, in the middle of a frame, so the engine
        // must cope with an updating object vanishing and a new one appearing at that point.
        world->DestroyImmediate(table.Get());
        GameObject* next = world->CreateObject("Horizontal/PlayScene");
        opened = next->AddComponent<Stepping>();
    });
    Frames(2);
    Turn(2048, 1536);
    Frames(3);
    EXPECT_FALSE(table);
    ASSERT_TRUE(opened);
    // The new screen appears during the first of the three frames. Whether it already steps in
    // that frame is left open, so two steps are enough.
    EXPECT_GE(opened->steps, 2);
}

TEST_F(ScreenOrientationManagerTest, ATabletStartedInLandscapeStartsLandscape)
{
    ScreenOrientationManager* manager = Start(2048, 1536);
    EXPECT_TRUE(manager->SupportLandscape());
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Landscape);
    Frames(10);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ScreenOrientationManagerTest, FlatOrUnknownChangesNothingAndTheOtherSideTurnsWithoutAnEvent)
{
    ScreenOrientationManager* manager = Start(1536, 2048);
    for (DeviceOrientation held :
         {DeviceOrientation::FaceUp, DeviceOrientation::FaceDown, DeviceOrientation::Unknown}) {
        device.SetPhysicalOrientation(held);
        Frames(5);
        EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Portrait);
        EXPECT_EQ(device.ScreenOrientation(), DeviceOrientation::Portrait);
    }
    // Both portrait sides are the same orientation to listeners: the screen turns over, but no
    // event is sent.
    device.SetPhysicalOrientation(DeviceOrientation::PortraitUpsideDown);
    Frames(1);
    EXPECT_EQ(device.ScreenOrientation(), DeviceOrientation::PortraitUpsideDown);
    EXPECT_TRUE(changes.empty());
    // Comes one frame after the flip and is applied at once, so a turn without an event does not
    // start the one-second rest.
    device.SetPhysicalOrientation(DeviceOrientation::LandscapeRight);
    Frames(1);
    EXPECT_EQ(device.ScreenOrientation(), DeviceOrientation::LandscapeRight);
    ASSERT_EQ(changes.size(), 1u);
    Frames(61); // past the rest
    device.SetPhysicalOrientation(DeviceOrientation::LandscapeLeft);
    Frames(1);
    EXPECT_EQ(device.ScreenOrientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ScreenOrientationManagerTest, NoTurnWhileTheGuardSaysNoOrABusyKeyIsHeld)
{
    ScreenOrientationManager* manager = Start(1536, 2048);
    bool popupOpen = true;
    // The guard returns true to allow a turn. It reads popupOpen by reference, so changing the
    // variable is enough to release it.
    manager->SetRotationGuard([&popupOpen] { return !popupOpen; });
    Turn(2048, 1536);
    // The refused turn is not lost: the device stays in landscape and the manager applies it as
    // soon as the guard agrees.
    Frames(30);
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Portrait);
    popupOpen = false;
    Frames(1); // the next frame applies it
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Landscape);

    Frames(61);
    manager->AppendKey("ad");
    manager->AppendKey("ad"); // once only: one removal frees it
    manager->AppendKey("other");
    Turn(1536, 2048);
    Frames(30);
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Landscape);
    manager->RemoveKey("ad");
    Frames(5);
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Landscape); // "other" still holds
    // Removing a key that was never added does nothing and does not release "other".
    manager->RemoveKey("missing");
    manager->RemoveKey("other");
    Frames(1);
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Portrait);
    EXPECT_TRUE(manager->busys.empty());
}

TEST_F(ScreenOrientationManagerTest, TwoChangesAreAtLeastOneSecondApart)
{
    ScreenOrientationManager* manager = Start(1536, 2048);
    Turn(2048, 1536);
    Frames(1);
    // The change came in the first frame. After 20 and then 30 more frames only 50/60, about 0.83
    // seconds, have passed, so the turn back still waits; the last 40 frames take it past the full
    // second.
    Frames(20);
    Turn(1536, 2048); // back again a third of a second later
    Frames(30);
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Landscape);
    Frames(40);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].orientation, CorvaneOrientation::Portrait);
    // The small tolerance absorbs the rounding of many added sixtieths.
    EXPECT_GE(changes[1].at - changes[0].at, 1.0 - 1e-9);
    EXPECT_LT(changes[1].at - changes[0].at, 1.0 + 2.0 / 60); // and not much later
}

TEST_F(ScreenOrientationManagerTest, ALandscapeScreenCrossingTheRatioIsToldAgainAtMostOnceASecond)
{
    ScreenOrientationManager* manager = Start(2048, 1536);
    // The ratio goes from 2048/1536, about 1.33, to 2048/1152, about 1.78. Crossing 1.5 in
    // landscape is reported although the orientation stays the same.
    Turn(2048, 1152); // 16:9
    Frames(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].orientation, CorvaneOrientation::Landscape);
    Frames(20);
    Turn(2048, 1536); // back to 4:3 a third of a second later
    Frames(30);
    EXPECT_EQ(changes.size(), 1u);
    Frames(40);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].orientation, CorvaneOrientation::Landscape);
    EXPECT_GE(changes[1].at - changes[0].at, 1.0 - 1e-9);
    EXPECT_LT(changes[1].at - changes[0].at, 1.0 + 2.0 / 60);

    // Shapes on one side of the ratio, and portrait shapes, are one screen each.
    Frames(61);
    // 2000x1536 and 1600x1536 stay below 1.5 and add nothing. 1536x2048 turns to portrait and
    // makes the third change, and 1152x2048 crosses the ratio in portrait, which is not reported.
    for (auto [width, height] :
         {std::pair{2000, 1536}, std::pair{1600, 1536}, std::pair{1536, 2048}, std::pair{1152, 2048}}) {
        Turn(width, height);
        Frames(61);
    }
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(manager->corvaneOrientation(), CorvaneOrientation::Portrait);
    // Turned from a tall portrait straight into a wide landscape: one change.
    Turn(2048, 1152);
    // The orientation and the side of the ratio change together here, yet the count rises only
    // from 3 to 4.
    Frames(61);
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(ScreenOrientationManagerTest, AListenerRemovedBeforeItIsAddedIsToldOnce)
{
    ScreenOrientationManager* manager = Start(1536, 2048);
    int told = 0;
    for (int start = 0; start < 3; ++start) { // start-up ran three times
        // The first removal finds nothing and later ones take out the previous callback, so one
        // listener remains and told becomes 1, not 3.
        manager->RemoveListener("app");
        manager->AddListener("app", [&told](CorvaneOrientation) { ++told; });
    }
    // A listener without a callback is accepted, and the turns below get past it.
    manager->AddListener("empty", nullptr);
    Turn(2048, 1536);
    Frames(1);
    EXPECT_EQ(told, 1);
    manager->RemoveListener("app");
    // Lets the one-second rest run out, so the next turn is applied in a single frame and told
    // staying at 1 is due to the removal.
    Frames(61);
    Turn(1536, 2048);
    Frames(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(changes.size(), 2u); // the other listener stayed
}

} // namespace
