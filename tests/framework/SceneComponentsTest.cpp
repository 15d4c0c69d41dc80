/*
 * Puts screens and popups on the scene stack and checks the components they carry: a nested canvas
 * sorted relative to its popup, a callback run on destruction, and a component that removes
 * itself. Each test runs frames before checking, since these effects come with the engine's frames
 * and not with the call.
 */
#include "SceneStackFixture.h"

#include "engine/ui/Canvas.h"
#include "framework/ScenesManager/CanvasControl.h"
#include "framework/ScenesManager/InnerBandingEmptyScript.h"

using namespace Corvane::ScenesManager;

namespace {

using SceneComponentsTest = SceneStackFixture;

TEST_F(SceneComponentsTest, ACanvasLayerDrawsAboveItsScreenByItsOwnOrder)
{
    Scenes().Navigation("Nav/Table");
    auto* a = Scenes().Popup("Nav/PopupA");
    ASSERT_NE(a, nullptr);
    Frames();
    auto* glow = a->gameObject()->Find("panel/glow")->GetComponent<engine::Canvas>();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->overrideSorting);
    EXPECT_EQ(glow->sortingOrder, 25); // the popup at 20, plus 5
}

TEST_F(SceneComponentsTest, TheDestroyCallRunsOnceWhenThePopupGoes)
{
    Scenes().Navigation("Nav/Table");
    auto* a = Scenes().Popup("Nav/PopupA");
    ASSERT_NE(a, nullptr);
    int calls = 0;
    // The callback holds calls by reference, so the popup has to be gone before this test returns;
    // the frames below see to that.
    a->gameObject()->AddComponent<InnerBandingEmptyScript>()->destroy_call = [&] { ++calls; };
    Scenes().Close();
    EXPECT_EQ(calls, 0); // the object goes at the end of the frame
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneComponentsTest, CanvasControlTakesItsCanvasAndGoes)
{
    auto* screen = Scenes().Navigation("Nav/Table");
    ASSERT_NE(screen, nullptr);
    screen->gameObject()->AddComponent<CanvasControl>();
    // Within these two frames CanvasControl removes itself and leaves the canvas in place.
    Frames(2);
    EXPECT_EQ(screen->gameObject()->GetComponent<CanvasControl>(), nullptr);
    EXPECT_NE(screen->gameObject()->GetComponent<engine::Canvas>(), nullptr);
}

} // namespace
