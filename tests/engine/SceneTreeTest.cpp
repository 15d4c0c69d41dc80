/*
 * Checks the scene tree from layout to lifecycle: where anchored rectangles land, how reparenting
 * and path lookup behave, in which order component hooks fire, and how a root canvas fits the
 * window. Lifecycle tests attach a Recorder, whose hooks append tagged lines to the shared gCalls
 * list, and compare that list after stepping frames. A frame is Step followed by EndFrame, and the
 * second half matters because queued destroys are carried out there. Layout tests mostly skip
 * frames, since rectangles can be read right after a setter.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Global, so it outlives each fixture's engine and hooks that fire during engine teardown can
// still write to it. SetUp empties it before each test body.
std::vector<std::string> gCalls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r", bool update = false) : tag_(std::move(tag)), update_(update) {}
    void Awake() override
    {
        gCalls.push_back(tag_ + ".Awake");
        // Updates are opt-in: a Recorder built with the default false logs Awake, OnEnable and
        // Start but no Update.
        SetWantsUpdate(update_);
    }
    void OnEnable() override { gCalls.push_back(tag_ + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag_ + ".Start"); }
    void Update() override { gCalls.push_back(tag_ + ".Update"); }
    void OnDisable() override { gCalls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { gCalls.push_back(tag_ + (paused ? ".Pause" : ".Resume")); }
    void WantUpdate(bool wants) { SetWantsUpdate(wants); }

private:
    std::string tag_;
    bool update_;
};

// Compares with a tolerance because positions pass through float scaling and rotation. A failure
// is reported at these lines, not at the caller's.
void ExpectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class SceneTreeTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    void Frame()
    {
        engine.Step(1.0 / 60);
        engine.EndFrame();
    }
    Engine engine;
};

TEST_F(SceneTreeTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle)
{
    GameObject* parent = engine.CreateObject("parent");
    parent->SetSizeDelta({400, 200});
    parent->SetPivot({0, 0});
    GameObject* child = engine.CreateObject("child", parent);
    // Stretched horizontally with 20 px margins, pinned to the top, 50 tall.
    child->SetAnchors({0, 1}, {1, 1});
    child->SetPivot({0.5f, 1});
    // The size delta is added to the span between the anchors: 400 - 40 = 360 wide. Vertically
    // both anchors are at the top, the span is 0, and the height is just 50.
    child->SetSizeDelta({-40, 50});
    child->SetAnchoredPosition({0, -10});

    ExpectNear(child->RectSize(), {360, 50});
    // This is the pivot's place in the parent: x is halfway along the anchor span, 200, and y is
    // the top edge less the offset, 200 - 10 = 190.
    ExpectNear(child->LocalPosition(), {200, 190});
    Rect world = child->WorldRect();
    // From the pivot back to the lower left corner: 200 - 0.5 * 360 = 20 and 190 - 50 = 140, with
    // y pointing up.
    EXPECT_NEAR(world.x, 20, 1e-3);
    EXPECT_NEAR(world.y, 140, 1e-3);

    parent->SetSizeDelta({600, 200});
    ExpectNear(child->RectSize(), {560, 50});
}

TEST_F(SceneTreeTest, WorldPositionSurvivesReparentingUnderScaleAndRotation)
{
    GameObject* a = engine.CreateObject("a");
    a->SetAnchoredPosition({100, 100});
    a->SetLocalScale({2, 2});
    a->SetLocalRotation(90);
    GameObject* b = engine.CreateObject("b");
    b->SetAnchoredPosition({300, 50});
    GameObject* card = engine.CreateObject("card", a);
    card->SetAnchoredPosition({10, 0});
    // (10, 0) doubled is (20, 0), turned by 90 degrees is (0, 20), and added to a's position gives
    // (100, 120).
    ExpectNear(card->Position(), {100, 120}); // rotated 90 and doubled

    card->SetParent(b, /*worldPositionStays=*/true);
    ExpectNear(card->Position(), {100, 120});
    // b is neither turned nor scaled, so the local position is a plain difference: 100 - 300 =
    // -200 and 120 - 50 = 70. The card itself takes over the rotation and the scale it had from a.
    ExpectNear(card->LocalPosition(), {-200, 70});
    EXPECT_NEAR(card->WorldRotation(), 90, 1e-3);
    ExpectNear(card->LossyScale(), {2, 2});

    // Here the local values are kept and the world position is what changes.
    card->SetParent(a, /*worldPositionStays=*/false);
    ExpectNear(card->LocalPosition(), {-200, 70});
}

TEST_F(SceneTreeTest, FindFollowsChildPathsAndSiblingOrderIsDrawOrder)
{
    GameObject* root = engine.CreateObject("Canvas");
    GameObject* play = engine.CreateObject("PlayScene", root);
    GameObject* bottom = engine.CreateObject("bottom", play);
    GameObject* undo = engine.CreateObject("revoke_Button", bottom);
    GameObject* hint = engine.CreateObject("hint_button", bottom);
    // Find takes a path below the object, without its own name, while FindRoot's path begins with
    // the root's name. FindDeep takes a bare name and looks below direct children too.
    EXPECT_EQ(root->Find("PlayScene/bottom/revoke_Button"), undo);
    EXPECT_EQ(root->Find("PlayScene/missing"), nullptr);
    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(root->FindDeep("hint_button"), hint);
    EXPECT_EQ(engine.FindRoot("Canvas/PlayScene/bottom"), bottom);
    EXPECT_EQ(undo->Path(), "Canvas/PlayScene/bottom/revoke_Button");

    undo->SetAsLastSibling();
    EXPECT_EQ(bottom->Child(1), undo);
    EXPECT_EQ(undo->SiblingIndex(), 1);
    undo->SetSiblingIndex(0);
    EXPECT_EQ(bottom->Child(0), undo);
}

// A destroy hook that builds, and a size hook that reorders: both change the
// tree while the engine walks it.
class TreeChanger : public Component {
public:
    // Cleared by a test to make both hooks do nothing, so that the component can be torn down
    // quietly.
    bool armed = true;
    void OnDestroy() override
    {
        if (armed)
            Engine::Get().CreateObject("late child", gameObject());
    }
    void OnRectTransformDimensionsChange() override
    {
        // Moves the object to the last place among its siblings, which changes the parent's child
        // list while a resize is being passed down through it.
        if (GameObject* parent = gameObject()->Parent(); parent && armed)
            gameObject()->SetSiblingIndex(static_cast<int>(parent->ChildCount()) - 1);
    }
};

TEST_F(SceneTreeTest, ChangingTheTreeFromAHookDuringAWalkIsCaught)
{
    std::vector<std::string> errors;
    int listener = AddLogListener([&](LogKind kind, const std::string& line) {
        if (kind == LogKind::Error)
            errors.push_back(line);
    });
    GameObject* root = engine.CreateObject("root");
    GameObject* first = engine.CreateObject("first", root);
    engine.CreateObject("second", root);
    // Stretched over root, so that resizing root also resizes first and fires its size hook in the
    // middle of the walk.
    first->SetAnchors({0, 0}, {1, 1});
    [[maybe_unused]] auto* changer = first->AddComponent<TreeChanger>();
    Frame();
    EXPECT_TRUE(errors.empty()) << "building and reordering outside a walk is fine";
    first->SetSiblingIndex(1);
    first->SetSiblingIndex(0);
    EXPECT_TRUE(errors.empty());
#ifdef NDEBUG
    // With NDEBUG the engine logs an error and carries on, so both cases can run one after the
    // other in this process.
    root->SetSizeDelta({10, 10});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("reordered"), std::string::npos);
    engine.DestroyImmediate(first);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("created"), std::string::npos);
#else
    // Without NDEBUG the process dies instead. EXPECT_DEATH runs its statement in a child process,
    // so here root keeps its size and first is still alive, which is why changer can be used
    // afterwards.
    EXPECT_DEATH(root->SetSizeDelta({10, 10}), "walk");
    EXPECT_DEATH(engine.DestroyImmediate(first), "walk");
    changer->armed = false; // the engine's own teardown destroys it too
#endif
    // The listener holds a reference to the local errors vector, so it has to go before that
    // vector does.
    RemoveLogListener(listener);
}

TEST_F(SceneTreeTest, AComponentToggledManyTimesInOneFrameIsUpdatedOncePerFrame)
{
    GameObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>("r", /*update=*/true);
    Frame();
    // Each round leaves the component active and wanting updates, as it began. If a round left a
    // second registration behind, the two frames below would count more than two updates.
    for (int i = 0; i < 5; ++i) {
        o->SetActive(false);
        o->SetActive(true);
        r->WantUpdate(false);
        r->WantUpdate(true);
    }
    gCalls.clear();
    Frame();
    Frame();
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.Update"), 2);
    r->WantUpdate(false);
    Frame();
    r->WantUpdate(true);
    gCalls.clear();
    Frame();
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r.Update"), 1);
}

TEST_F(SceneTreeTest, LifecycleRunsInOrderAndFollowsActiveState)
{
    GameObject* o = engine.CreateObject("o");
    o->AddComponent<Recorder>("r", /*update=*/true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frame();
    Frame();
    // Start waits for the first frame and runs just before the first Update in it, once only.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));

    gCalls.clear();
    o->SetActive(false);
    Frame();
    o->SetActive(true);
    Frame();
    // Reactivation repeats OnEnable but not Awake or Start, and the frame spent inactive adds no
    // Update.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update"}));

    gCalls.clear();
    engine.SendApplicationPause(true);
    engine.Destroy(o);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Pause"})); // destroyed at the end of the frame
    // EndFrame without a Step is enough to carry out the queued destroy, with OnDisable coming
    // before OnDestroy.
    engine.EndFrame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Pause", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(SceneTreeTest, ComponentsOnAnInactiveObjectWakeWhenItIsActivated)
{
    GameObject* parent = engine.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = engine.CreateObject("child", parent);
    // The child's own active flag is untouched; the inactive parent alone holds back even Awake.
    child->AddComponent<Recorder>("c");
    Frame();
    EXPECT_TRUE(gCalls.empty());
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start"}));
}

TEST_F(SceneTreeTest, RefsReadNullOnceTheirObjectIsGone)
{
    GameObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    Ref<GameObject> objectRef = o;
    Ref<Component> componentRef = r;
    engine.Destroy(o);
    EXPECT_EQ(objectRef.Get(), o); // still there until the end of the frame
    engine.EndFrame();
    EXPECT_EQ(objectRef.Get(), nullptr);
    // The component's reference is cleared along with its object, though only the object was
    // passed to Destroy.
    EXPECT_EQ(componentRef.Get(), nullptr);
}

TEST_F(SceneTreeTest, IdleWorldHasNoFrameWork)
{
    GameObject* o = engine.CreateObject("o");
    o->AddComponent<Recorder>();
    Frame();
    // A render clears the dirty flag; with nothing moving the loop may sleep.
    EXPECT_TRUE(engine.HasFrameWork());
    // Draws nothing; it exists because the dirty flag is cleared by a render, not by a frame.
    struct NullRenderer : Renderer {
        Vec2 OutputSize() const override { return {540, 960}; }
        void Begin(Color) override {}
        void DrawTriangles(const Texture*, const Vertex*, int, const int*, int) override {}
        void SetClip(std::optional<Rect>) override {}
        void End() override {}
        bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
    } renderer;
    engine.Render(renderer);
    EXPECT_FALSE(engine.HasFrameWork());
    EXPECT_FALSE(engine.NextWake().has_value());
    // Moving an object marks the world dirty again, so a sleeping loop knows it has to draw.
    o->SetAnchoredPosition({5, 5});
    EXPECT_TRUE(engine.HasFrameWork());
}

TEST_F(SceneTreeTest, RootCanvasScalesTheReferenceResolutionToTheWindow)
{
    engine.SetScreenSize({540, 960});
    GameObject* root = engine.CreateObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
    canvas->FitToScreen({540, 960});
    // 540 / 1080 and 960 / 1920 are both 0.5, so width and height agree on the factor. The root's
    // own rectangle stays in reference units.
    EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-5);
    ExpectNear(root->RectSize(), {1080, 1920});
    GameObject* corner = engine.CreateObject("corner", root);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({100, 100});
    Rect r = corner->WorldRect();
    EXPECT_NEAR(r.x + r.width, 540, 1e-3);
    EXPECT_NEAR(r.y + r.height, 960, 1e-3);
    // 100 reference units times the factor 0.5.
    EXPECT_NEAR(r.width, 50, 1e-3);

    engine.SetScreenSize({1920, 1080}); // the device turns
    // The new shape no longer matches the reference, so the expected size is worked out from the
    // factor the canvas chose. Changing the screen size refits the canvas without another
    // FitToScreen call.
    ExpectNear(root->RectSize(), Vec2(1920, 1080) / canvas->ScaleFactor());
}

TEST_F(SceneTreeTest, ARootCanvasHoldingItsShapeKeepsItsLayoutScaledToFitTheWindow)
{
    engine.SetScreenSize({768, 1024});
    GameObject* root = engine.CreateObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
    canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    canvas->Refit();
    Vec2 layout = root->RectSize();
    // From here on the layout belongs to a 768 x 1024 window, and later screen changes only scale
    // and move it as a whole.
    canvas->HoldShape({768, 1024});
    engine.SetScreenSize({1024, 768}); // the window turns
    ExpectNear(root->RectSize(), layout);
    // 768 x 1024 scaled by 3/4 to fit, in the middle of the window.
    Rect r = root->WorldRect();
    EXPECT_NEAR(r.width, 576, 1e-2);
    EXPECT_NEAR(r.height, 768, 1e-2);
    // The spare width is split evenly: (1024 - 576) / 2 = 224. The height fills the window, so y
    // is 0.
    EXPECT_NEAR(r.x, 224, 1e-2);
    EXPECT_NEAR(r.y, 0, 1e-2);

    // Releasing refits at once to the current window, with no new screen size needed.
    canvas->ReleaseShape();
    r = root->WorldRect();
    EXPECT_NEAR(r.width, 1024, 1e-2);
    EXPECT_NEAR(r.height, 768, 1e-2);
}

} // namespace
