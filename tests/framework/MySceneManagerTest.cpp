/*
 * Drives the screen stack through opening, covering, closing and replacing screens, and reads the
 * results from recording scenes that log each pause change and start. Navigation puts down a base
 * screen, Popup lays further screens over it, and Close takes off the top one. Each step is
 * checked in the stack itself, in which objects are active, and in the pause log, where true means
 * covered and false uncovered. Further tests follow the canvas orders into the real drawing list,
 * send taps to the shared backdrop, and try missing, orientation-dependent and in-memory
 * templates.
 */
#include "SceneStackFixture.h"

#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/Inputs/InputManager.h"
#include "framework/ScenesManager/BackgroundController.h"
#include "framework/ScenesManager/EmptyEffect.h"
#include "framework/ScreenOrientations/ScreenOrientationManager.h"

#include <memory>
#include <string>

using namespace Corvane::ScenesManager;
using Corvane::ScreenOrientations::ScreenOrientationManager;
using engine::GameObject;

namespace {

// The scene pointers are not owned. They stay readable right after a close because the object goes
// away only later, so checks on a closed screen must come before frames are run.
class MySceneManagerTest : public SceneStackFixture {
protected:
    // Table, A, B opened the usual way.
    void OpenTableAndTwoPopups()
    {
        table = Recording(Scenes().Navigation("Nav/Table"));
        a = Scenes().Popup<RecordingScene>("Nav/PopupA");
        b = Scenes().Popup<RecordingScene>("Nav/PopupB");
        // A failed assertion here leaves only this helper; the calling test carries on with
        // whatever pointers it got.
        ASSERT_TRUE(table && a && b);
    }

    static int RootOrder(BaseScene* scene) { return scene->gameObject()->GetComponent<engine::Canvas>()->sortingOrder; }

    // Where an object's first graphic comes in the drawing order (later is drawn over earlier).
    int DrawPosition(const GameObject* object)
    {
        // The collected list is in drawing order, so the index serves as the position.
        auto items = engine::SceneRenderer::Collect(engine);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].graphic->gameObject() == object)
                return static_cast<int>(i);
        // Also the answer for an object whose graphic is not drawn at all, for example because it
        // is inactive.
        return -1;
    }

    RecordingScene* table = nullptr;
    RecordingScene* a = nullptr;
    RecordingScene* b = nullptr;
};

TEST_F(MySceneManagerTest, APopupOverAPopupHidesItButNeverTheTableAndClosingShowsItAgain)
{
    OpenTableAndTwoPopups();
    EXPECT_EQ(Scenes().SceneCount(), 3);
    EXPECT_EQ(Scenes().GetTopScene(), b);
    EXPECT_TRUE(table->gameObject()->ActiveSelf());
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_TRUE(b->gameObject()->ActiveSelf());
    // One entry only: the table was covered when A opened, and B covering A does not tell it
    // again.
    EXPECT_EQ(table->pauses, std::vector<bool>{true});
    EXPECT_EQ(a->pauses, std::vector<bool>{true});
    // The three starts have been counted although the test has not run a frame itself since
    // opening the screens.
    EXPECT_EQ(table->starts + a->starts + b->starts, 3);

    Scenes().Close();
    EXPECT_EQ(Scenes().SceneCount(), 2);
    EXPECT_EQ(Scenes().GetTopScene(), a);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    EXPECT_EQ(a->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(table->pauses, std::vector<bool>{true}); // still covered by A
    // The stack shrinks at once, but the closed popup's object is looked for only after frames
    // have run.
    Frames();
    EXPECT_EQ(engine.FindRoot("PopupB"), nullptr);

    Scenes().Close();
    EXPECT_EQ(table->pauses, (std::vector<bool>{true, false}));
    // The base screen cannot be closed this way.
    Scenes().Close();
    // CloseAll spares the base screen as well, so one screen is left after both calls.
    Scenes().CloseAll();
    EXPECT_EQ(Scenes().SceneCount(), 1);
    EXPECT_TRUE(table->gameObject()->ActiveSelf());
}

TEST_F(MySceneManagerTest, WithTheEmptyEffectTheCoveredPopupStaysOnView)
{
    table = Recording(Scenes().Navigation("Nav/Table"));
    a = Scenes().Popup<RecordingScene>("Nav/PopupA");
    // The effect decides only whether the covered popup stays visible. It is paused all the same,
    // as the log of A shows.
    b = Scenes().Popup<RecordingScene>("Nav/PopupB", std::make_shared<EmptyEffect>());
    ASSERT_TRUE(b);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    EXPECT_EQ(a->pauses, std::vector<bool>{true});
    Scenes().Close(std::make_shared<EmptyEffect>());
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    EXPECT_FALSE(b->gameObject()->ActiveSelf()); // closed is closed, whatever the effect
    EXPECT_EQ(a->pauses, (std::vector<bool>{true, false}));
}

TEST_F(MySceneManagerTest, LayersGoByTensAndTheBackdropLiesJustUnderTheTopScreen)
{
    table = Recording(Scenes().Navigation("Nav/Table"));
    a = Scenes().Popup<RecordingScene>("Nav/PopupA");
    b = Scenes().Popup<RecordingScene>("Nav/PopupB", std::make_shared<EmptyEffect>());
    ASSERT_TRUE(b);
    // The order is ten times the place in the stack: 10 for the table, 20 for A, 30 for B. The gap
    // leaves room for canvases nested inside a screen.
    EXPECT_EQ(RootOrder(table), 10);
    EXPECT_EQ(RootOrder(a), 20);
    // The nested canvas lies one above its own root, 20 + 1, and so still below the backdrop at 29
    // and B at 30.
    EXPECT_EQ(a->gameObject()->Find("panel/badge")->GetComponent<engine::Canvas>()->sortingOrder, 21);
    EXPECT_EQ(RootOrder(b), 30);
    BackgroundController* backdrop = BackgroundController::Get();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->gameObject()->ActiveSelf());
    // One below the top screen: 30 - 1. The backdrop therefore dims A and the table but not B.
    EXPECT_EQ(BackgroundController::main_canvas->sortingOrder, 29);

    // Drawn that way too, although every screen is a root of its own, made in another order.
    Frames();
    int felt = DrawPosition(table->gameObject()->Find("felt"));
    int panelA = DrawPosition(a->gameObject()->Find("panel"));
    int badge = DrawPosition(a->gameObject()->Find("panel/badge"));
    int dim = DrawPosition(backdrop->gameObject()->Find("background"));
    int panelB = DrawPosition(b->gameObject()->Find("panel"));
    // Checking only the first position against zero is enough: each later one must be greater, so
    // a -1 for a graphic that was not found breaks the chain.
    EXPECT_TRUE(felt >= 0 && felt < panelA && panelA < badge && badge < dim && dim < panelB)
        << felt << " " << panelA << " " << badge << " " << dim << " " << panelB;

    // With no popup left there is nothing to dim, so the backdrop is switched off while the table
    // keeps its order.
    Scenes().CloseAll();
    EXPECT_FALSE(backdrop->gameObject()->ActiveSelf());
    EXPECT_EQ(RootOrder(table), 10);
}

TEST_F(MySceneManagerTest, ATapOnTheBackdropClosesTheTopPopupUnlessItIsLocked)
{
    table = Recording(Scenes().Navigation("Nav/Table"));
    a = Scenes().Popup<RecordingScene>("Nav/PopupA");
    ASSERT_TRUE(a);
    Frames();
    const engine::Vec2 besideThePanel{40, 60};

    // The point lies beside the panel and so on the backdrop. The same point closes the popup
    // further down once the lock is off, which shows that only the lock held it.
    a->IsLockScene = true;
    Tap(besideThePanel);
    EXPECT_EQ(Scenes().SceneCount(), 2);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());

    a->IsLockScene = false;
    Tap({270, 480}); // on the popup's own panel: not the backdrop
    EXPECT_EQ(Scenes().SceneCount(), 2);
    Tap(besideThePanel);
    EXPECT_EQ(Scenes().SceneCount(), 1);
    EXPECT_EQ(table->pauses, (std::vector<bool>{true, false}));
}

TEST_F(MySceneManagerTest, NavigationClosesEveryScreenAndKeepsWhatLivesAcrossScreens)
{
    OpenTableAndTwoPopups();
    // A plain root object that never went through the stack. Navigation must remove the screens it
    // opened, not everything in the engine.
    GameObject* keeper = engine.CreateObject("Keeper");
    auto* input = Corvane::Inputs::InputManager::Get();
    auto* backdrop = BackgroundController::Get();

    auto* next = Scenes().Navigation("Nav/Table");
    ASSERT_NE(next, nullptr);
    // Every old screen heard it was uncovered before it went.
    EXPECT_EQ(table->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(a->pauses, (std::vector<bool>{true, false}));
    // B was on top and never covered, so its log holds no true, yet it still gets the closing
    // false.
    EXPECT_EQ(b->pauses, std::vector<bool>{false});
    EXPECT_EQ(Scenes().SceneCount(), 1);
    EXPECT_EQ(Scenes().GetTopScene(), next);
    EXPECT_FALSE(backdrop->gameObject()->ActiveSelf());
    Frames();
    // Old and new table share one name, so finding a root by name could not tell whether the old
    // one is gone. Counting them can.
    int tables = 0;
    for (auto& root : engine.Roots())
        tables += root->Name() == "Table";
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(engine.FindRoot("PopupA"), nullptr);
    EXPECT_EQ(engine.FindRoot("Keeper"), keeper);
    EXPECT_EQ(Corvane::Inputs::InputManager::Get(), input);
    EXPECT_EQ(BackgroundController::Get(), backdrop);
    // Only the new table hears the back key.
    EXPECT_EQ(input->delegateList.size(), 1u);
}

TEST_F(MySceneManagerTest, ANameWithoutATemplateOpensNothingAndLeavesTheStackAsItWas)
{
    table = Recording(Scenes().Navigation("Nav/Table"));
    a = Scenes().Popup<RecordingScene>("Nav/PopupA");
    ASSERT_TRUE(a);
    // Both calls must find the template before they touch the stack. The empty log of A shows that
    // it was not even covered for a moment.
    EXPECT_EQ(Scenes().Popup("Nav/NoSuchPopup"), nullptr);
    EXPECT_EQ(Scenes().Navigation("Nav/NoSuchTable"), nullptr);
    EXPECT_EQ(Scenes().SceneCount(), 2);
    EXPECT_EQ(Scenes().GetTopScene(), a);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    EXPECT_TRUE(a->pauses.empty());
    EXPECT_EQ(table->pauses, std::vector<bool>{true});
}

TEST_F(MySceneManagerTest, PopupAutoPicksTheTemplateOfTheOrientation)
{
    // The shape decides, not just the wider side: 1024 by 768 is about 1.33 to 1 and turns to
    // landscape, while 960 by 540 is about 1.78 to 1 and stays vertical. Screens taller than wide
    // are vertical in both cases listed.
    struct Case {
        engine::Vec2 screen;
        const char* expected;
    };
    // Without a device the window is the screen; only screens that are not
    // too elongated turn to landscape.
    for (const Case& c : {Case{{540, 960}, "VerticalNavPopup"}, Case{{1024, 768}, "HorizontalNavPopup"},
                          Case{{960, 540}, "VerticalNavPopup"}, Case{{768, 1024}, "VerticalNavPopup"}}) {
        engine.SetScreenSize(c.screen);
        // A fresh orientation manager decides from the shape it finds.
        if (GameObject* old = engine.FindRoot(ScreenOrientationManager::kObjectName))
            engine.DestroyImmediate(old);
        // Opening the base screen again on each round also clears away the popup of the round
        // before.
        Scenes().Navigation("Nav/Table");
        BaseScene* popup = Scenes().PopupAuto("{0}/NavPopup");
        ASSERT_NE(popup, nullptr) << c.expected;
        EXPECT_EQ(popup->gameObject()->Name(), c.expected);
        // A name without the {0} mark comes back unchanged, so plain names can go through the same
        // call.
        EXPECT_EQ(MySceneManager::FillOrientation("Nav/Table"), "Nav/Table");
    }
}

TEST_F(MySceneManagerTest, ATemplateInHandOpensLikeANamedOne)
{
    Scenes().Navigation("Nav/Table");
    // The inner braces build an array holding one object. With one pair fewer, components would
    // become an object itself instead of a list.
    nlohmann::json loaded = {{"name", "Loaded"}, {"components", {{{"component", "Canvas"}}}}};
    auto* popup = Scenes().Popup<RecordingScene>(loaded, "Loaded");
    ASSERT_NE(popup, nullptr); // the template has no screen component: one is added
    EXPECT_EQ(popup->gameObject()->Name(), "Loaded");
    EXPECT_EQ(Scenes().SceneCount(), 2);
    EXPECT_EQ(popup->starts, 1);
}

} // namespace
