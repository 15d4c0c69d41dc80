/*
 * Exercises single tweens against a live engine: end values, easing, delays, loops, start options,
 * rotation, killing, target destruction, time scale and callbacks that change tweens while they
 * run. Tests create a tween, step the engine a counted number of frames and then read the object
 * back. Times are chosen to end on whole frames, so 0.5 s means exactly 30 steps and a tween can
 * be checked both one frame before its end and at it. Each test gets its own engine, and with it
 * its own tween manager.
 */
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// A Graphic that draws nothing, giving the fade and colour tweens a component to act on.
class Swatch : public Graphic {
public:
    void Draw(DrawContext&) override {}
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest()
    {
        // The parent is moved, scaled and turned so that world and local values differ. A tween
        // that mixed up the two spaces would then miss its end value.
        table = engine.CreateObject("table");
        table->SetAnchoredPosition({40, -30});
        table->SetLocalScale({2, 2});
        table->SetLocalRotation(30);
        card = engine.CreateObject("card", table);
        card->SetAnchoredPosition({5, 5});
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
            engine.EndFrame();
        }
    }

    Engine engine;
    GameObject* table;
    GameObject* card;
};

// Values are read as a list of floats so that numbers, vectors and colours can go through one
// comparison.
struct PropertyCase {
    std::string name;
    std::function<Tween(GameObject*)> start;
    std::function<std::vector<float>(GameObject*)> read;
    std::vector<float> end;
};

std::vector<float> Of(Vec2 v) { return {v.x, v.y}; }
std::vector<float> Of(Color c) { return {c.r, c.g, c.b, c.a}; }

TEST_F(TweenTest, EveryPropertyTweenReachesItsEndValueInTheFrameItsTimeIsUp)
{
    // Static, so the lambdas below can reach them without a capture. The DOTo cases set their own
    // starting value before the tween is created.
    static float number = 0;
    static Vec2 point;
    static Color colour;
    // Several single-axis cases read both axes and expect the other one unchanged: DOLocalMoveX
    // must give -7 and leave the 5 that the loop below sets. DOScaleX likewise leaves y at 1.
    const std::vector<PropertyCase> cases = {
        {"DOMove",
         [](GameObject* o) {
             return DOMove(o, {300, 200}, 0.5f);
         },
         [](GameObject* o) { return Of(o->Position()); },
         {300, 200}},
        {"DOMoveY",
         [](GameObject* o) { return DOMoveY(o, 123, 0.5f); },
         [](GameObject* o) { return std::vector<float>{o->Position().y}; },
         {123}},
        {"DOLocalMove",
         [](GameObject* o) {
             return DOLocalMove(o, {120.5f, -33.25f}, 0.5f);
         },
         [](GameObject* o) { return Of(o->LocalPosition()); },
         {120.5f, -33.25f}},
        {"DOLocalMoveX",
         [](GameObject* o) { return DOLocalMoveX(o, -7, 0.5f); },
         [](GameObject* o) { return Of(o->LocalPosition()); },
         {-7, 5}},
        {"DOAnchorPos",
         [](GameObject* o) {
             return DOAnchorPos(o, {7.5f, 9.25f}, 0.5f);
         },
         [](GameObject* o) { return Of(o->AnchoredPosition()); },
         {7.5f, 9.25f}},
        {"DOAnchorPosY",
         [](GameObject* o) { return DOAnchorPosY(o, -40, 0.5f); },
         [](GameObject* o) { return Of(o->AnchoredPosition()); },
         {5, -40}},
        {"DOScale",
         [](GameObject* o) { return DOScale(o, 0.2f, 0.5f); },
         [](GameObject* o) { return Of(o->LocalScale()); },
         {0.2f, 0.2f}},
        {"DOScaleX",
         [](GameObject* o) { return DOScaleX(o, 0.2f, 0.5f); },
         [](GameObject* o) { return Of(o->LocalScale()); },
         {0.2f, 1}},
        {"DOSizeDelta",
         [](GameObject* o) {
             return DOSizeDelta(o, {150, 210}, 0.5f);
         },
         [](GameObject* o) { return Of(o->SizeDelta()); },
         {150, 210}},
        {"DOLocalRotate",
         [](GameObject* o) { return DOLocalRotate(o, 90, 0.5f); },
         [](GameObject* o) { return std::vector<float>{o->LocalRotation()}; },
         {90}},
        {"DORotate",
         [](GameObject* o) { return DORotate(o, -45, 0.5f); },
         [](GameObject* o) { return std::vector<float>{o->WorldRotation()}; },
         {-45}},
        {"DOFade",
         [](GameObject* o) { return DOFade(o->AddComponent<Swatch>(), 0.25f, 0.5f); },
         [](GameObject* o) { return std::vector<float>{o->GetComponent<Swatch>()->Alpha()}; },
         {0.25f}},
        {"DOColor",
         [](GameObject* o) {
             return DOColor(o->AddComponent<Swatch>(), {0.1f, 0.2f, 0.3f, 0.4f}, 0.5f);
         },
         [](GameObject* o) { return Of(o->GetComponent<Swatch>()->GetColor()); },
         {0.1f, 0.2f, 0.3f, 0.4f}},
        {"DOFade group",
         [](GameObject* o) { return DOFade(o->AddComponent<CanvasGroup>(), 0.3f, 0.5f); },
         [](GameObject* o) { return std::vector<float>{o->GetComponent<CanvasGroup>()->Alpha()}; },
         {0.3f}},
        {"DOTo float",
         [](GameObject*) {
             number = 2;
             return DOTo([] { return number; }, [](float v) { number = v; }, 0.7f, 0.5f);
         },
         [](GameObject*) { return std::vector<float>{number}; },
         {0.7f}},
        {"DOVirtualFloat",
         [](GameObject*) { return DOVirtualFloat(3, -1.5f, 0.5f, [](float v) { number = v; }); },
         [](GameObject*) { return std::vector<float>{number}; },
         {-1.5f}},
        {"DOTo Vec2",
         [](GameObject*) {
             point = {1, 1};
             return DOTo([] { return point; }, [](Vec2 v) { point = v; }, Vec2{-3.3f, 4.4f}, 0.5f);
         },
         [](GameObject*) { return Of(point); },
         {-3.3f, 4.4f}},
        {"DOTo Color",
         [](GameObject*) {
             colour = Color::White();
             return DOTo([] { return colour; }, [](Color c) { colour = c; }, Color{0.9f, 0.5f, 0.1f, 0.3f}, 0.5f);
         },
         [](GameObject*) { return Of(colour); },
         {0.9f, 0.5f, 0.1f, 0.3f}},
    };

    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no component or leftover value carries over to the next.
        GameObject* object = engine.CreateObject(c.name, table);
        object->SetAnchoredPosition({5, 5});
        int completions = 0;
        Tween tween = c.start(object).OnComplete([&] { ++completions; });
        // One frame short of 0.5 s the tween must still be running and away from its end. This
        // catches one that finishes early or jumps straight to its target.
        Frames(29);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_NE(c.read(object), c.end);
        Frames(1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completions, 1);
        std::vector<float> value = c.read(object);
        // Stops the test before the loop below could index past the end of the shorter list.
        ASSERT_EQ(value.size(), c.end.size());
        for (size_t i = 0; i < value.size(); ++i)
            EXPECT_NEAR(value[i], c.end[i], 1e-3f) << "channel " << i;
        // Further frames after the end show that completion is reported just once.
        Frames(5);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, CallbacksRunInOrderAndADeadHandleIsHarmless)
{
    std::vector<std::string> log;
    int updates = 0;
    Tween tween = DOAnchorPos(card, {100, 0}, 0.25f)
                      .OnStart([&] { log.push_back("start"); })
                      .OnUpdate([&] { ++updates; })
                      .OnStepComplete([&] { log.push_back("step"); })
                      .OnComplete([&] { log.push_back("complete"); })
                      .OnKill([&] { log.push_back("kill"); });
    EXPECT_FLOAT_EQ(tween.Duration(), 0.25f);
    // Five frames more than the tween needs. OnUpdate should run for the 15 frames of its 0.25 s,
    // the last included, and then stop.
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 15);
    EXPECT_EQ(card->AnchoredPosition(), (Vec2{100, 0}));

    // The handle now refers to a finished tween. Setters still chain and Kill and Complete do
    // nothing, so the log keeps its four entries.
    tween.SetEase(Ease::InBack).SetLoops(3).Kill();
    tween.Complete();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(log.size(), 4u);
    EXPECT_FALSE(engine.Tweens().HasActive(true));
}

TEST_F(TweenTest, TheEaseShapesTheMiddleOfATween)
{
    // An empty ease leaves SetEase uncalled, so the manager's default applies. The middle is 100
    // times the curve at t = 0.5: OutQuad gives 0.75, InQuad 0.25 and InCubic 0.125.
    struct Case {
        std::optional<Ease> ease;
        float middle;
    };
    // The manager's default ease is OutQuad.
    for (Case c : {Case{std::nullopt, 75}, Case{Ease::Linear, 50}, Case{Ease::InQuad, 25}, Case{Ease::InOutCubic, 50},
                   Case{Ease::InCubic, 12.5f}}) {
        float value = 0;
        Tween tween = DOTo([&] { return value; }, [&](float v) { value = v; }, 100.0f, 1.0f);
        if (c.ease)
            tween.SetEase(*c.ease);
        Frames(30);
        EXPECT_NEAR(value, c.middle, 1e-3f);
        Frames(30);
        // Compared exactly: the last frame must leave the end value itself, with no rounding from
        // the curve.
        EXPECT_EQ(value, 100);
    }
}

TEST_F(TweenTest, ADelayHoldsTheTweenAndItTakesItsStartWhenTheDelayEnds)
{
    int starts = 0;
    DOAnchorPosX(card, 100, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    Frames(10);
    // Moved while the delay is running. The tween must start from this 50, so 15 frames after the
    // delay it stands at 75; a start read at creation, 5, would give 52.5.
    card->SetAnchoredPosition({50, 5});
    Frames(19);
    EXPECT_EQ(card->AnchoredPosition().x, 50);
    EXPECT_EQ(starts, 0);
    Frames(1); // 0.5 s: the delay is over
    EXPECT_EQ(starts, 1);
    Frames(15);
    EXPECT_NEAR(card->AnchoredPosition().x, 75, 1e-3f);
    Frames(15);
    EXPECT_EQ(card->AnchoredPosition(), (Vec2{100, 5}));
    EXPECT_FALSE(engine.Tweens().IsTweening(card));
}

TEST_F(TweenTest, LoopsRestartYoyoOrAddUpAndCompleteAfterTheLast)
{
    struct Case {
        LoopType type;
        int loops;
        float atFifthOfSecondLoop;
        float end;
    };
    // Six frames into a 30-frame loop is a fifth of the way. Restart is back at 20, Yoyo has come
    // down from 100 to 80, and Incremental has added 20 to the 100 already gained.
    for (Case c : {Case{LoopType::Restart, 3, 20, 100}, Case{LoopType::Yoyo, 2, 80, 0},
                   Case{LoopType::Incremental, 2, 120, 200}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        card->SetAnchoredPosition({0, 0});
        int steps = 0;
        int completions = 0;
        DOAnchorPosX(card, 100, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completions; });
        Frames(30 + 6);
        EXPECT_NEAR(card->AnchoredPosition().x, c.atFifthOfSecondLoop, 1e-3f);
        EXPECT_EQ(steps, 1);
        // The frames left after the 36 already run: 54 for three loops, 24 for two.
        Frames(30 * c.loops - 36);
        EXPECT_EQ(card->AnchoredPosition().x, c.end);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledAndCompleteEndsTheCurrentLoop)
{
    card->SetAnchoredPosition({0, 0});
    int completions = 0;
    Tween tween = DOAnchorPosX(card, 100, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // A tween with no end reports a negative duration.
    EXPECT_LT(tween.Duration(), 0);
    // 645 frames are 21 full loops of 30 and half of another. That loop is heading back towards 0,
    // so completing it must leave the card at 0 rather than 100.
    Frames(60 * 10 + 45); // in an odd, backward loop
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(engine.Tweens().HasActive(true));
    EXPECT_EQ(tween.CompletedLoops(), 21);
    tween.Complete();
    EXPECT_EQ(card->AnchoredPosition().x, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeAndFromSetTheEndsOfATween)
{
    card->SetAnchoredPosition({5, 0});
    // The end value is an offset here: from (5, 0) the card goes to (15, 1).
    DOAnchorPos(card, {10, 1}, 0.25f).SetRelative();
    card->SetLocalScale({1, 1});
    // From turns the tween round: 0.6 becomes the start, and the scale the card had, 1, becomes
    // the end.
    DOScale(card, 0.6f, 0.25f).From();
    EXPECT_EQ(card->LocalScale(), (Vec2{0.6f, 0.6f})); // at once, before any frame
    auto* swatch = card->AddComponent<Swatch>();
    // With an argument, From sets the start and keeps 1 as the end. The start is applied at once
    // despite the delay, and must still be in place after 15 frames of waiting.
    DOFade(swatch, 1.0f, 0.25f).From(0.1f).SetDelay(0.5f);
    EXPECT_FLOAT_EQ(swatch->Alpha(), 0.1f);
    Frames(15);
    EXPECT_EQ(card->AnchoredPosition(), (Vec2{15, 1}));
    EXPECT_EQ(card->LocalScale(), (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(swatch->Alpha(), 0.1f);
    Frames(45);
    EXPECT_EQ(swatch->Alpha(), 1);
}

TEST_F(TweenTest, RotationsTakeTheShortWayRoundUnlessToldOtherwise)
{
    card->SetLocalRotation(350);
    // From 350 to 10 the short way is 20 degrees forward through the full turn. Half way the angle
    // reads 0, where the long way round would give 180.
    DOLocalRotate(card, 10, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(card->LocalRotation(), 0, 1e-3f);
    Frames(15);
    EXPECT_EQ(card->LocalRotation(), 10);

    // In this mode the angle is taken literally: 720 degrees from 10, passing 370 at half time and
    // not wrapped at the end.
    DOLocalRotate(card, 730, 0.5f, RotateMode::Beyond360).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(card->LocalRotation(), 370, 1e-3f);
    Frames(15);
    EXPECT_EQ(card->LocalRotation(), 730);
}

TEST_F(TweenTest, KillReachesTweensByIdByTargetOrAll)
{
    GameObject* other = engine.CreateObject("other", table);
    std::vector<std::string> log;
    // The label is copied into the callback because the parameter is gone by the time a tween
    // ends; the log is shared by reference.
    auto note = [&](std::string what) { return [&log, what] { log.push_back(what); }; };
    DOAnchorPosX(card, 100, 1).SetId("hint").OnKill(note("hint killed")).OnComplete(note("hint complete"));
    DOScale(card, 2, 1).OnKill(note("scale killed"));
    DOAnchorPosY(other, 50, 1).SetId(7).OnComplete(note("other complete")).OnKill(note("other killed"));
    float value = 0;
    // This tween changes a plain variable and has no object as target, so an id made from a
    // pointer is its only handle for lookup.
    DOTo([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1).SetId(TweenId(this)).OnKill(note("value killed"));
    Frames(10);

    EXPECT_EQ(engine.Tweens().Kill("hint"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"hint killed"}));
    EXPECT_TRUE(engine.Tweens().IsTweening(card));
    EXPECT_FALSE(engine.Tweens().IsTweening("hint"));

    // Killing with completion first moves the object to its end value, then runs OnComplete and
    // OnKill in that order. A plain kill, as for "hint", runs OnKill alone.
    EXPECT_EQ(engine.Tweens().Kill(other, /*complete=*/true), 1);
    EXPECT_EQ(other->AnchoredPosition().y, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"hint killed", "other complete", "other killed"}));

    EXPECT_TRUE(engine.Tweens().IsTweening(TweenId(this)));
    // One, not two: the other tween on the card was already killed by its id.
    EXPECT_EQ(engine.Tweens().Kill(card), 1);
    EXPECT_FALSE(engine.Tweens().IsTweening(card));
    EXPECT_EQ(engine.Tweens().KillAll(), 1);
    EXPECT_EQ(log.back(), "value killed");
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
    EXPECT_EQ(engine.Tweens().Kill(7), 0);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensSilently)
{
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    auto* swatch = card->AddComponent<Swatch>();
    // Four ways of depending on the card follow: as the target itself, through a component on it,
    // through SetTarget alone, and as the object changed by a tween whose target is another
    // object. Destroying the card must end all four.
    Tween move = DOLocalMove(card, {100, 100}, 0.5f).OnComplete(count).OnKill(count);
    Tween fade = DOFade(swatch, 0, 0.5f).OnComplete(count).OnKill(count);
    Tween later = DelayedCall(0.3f, count).SetTarget(card);
    GameObject* owner = engine.CreateObject("owner");
    Tween owned = DOScale(card, 2, 0.5f).SetTarget(owner);
    Tween unrelated = DOAnchorPos(table, {0, 0}, 0.5f);
    Frames(5);

    engine.Destroy(card);
    EXPECT_TRUE(move.IsActive()); // the object stays usable until the end of the frame
    // Destruction takes effect in this frame, so the tweens may be asked about only after it has
    // ended.
    engine.Step(kFrame);
    engine.EndFrame();

    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_FALSE(owned.IsActive()); // another target, but its object is gone
    EXPECT_TRUE(unrelated.IsActive());
    EXPECT_FALSE(engine.Tweens().IsTweening(card));
    // Well past every duration and the delayed call's 0.3 s, so any callback still waiting would
    // have run by now.
    Frames(60);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(unrelated.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZeroAndScaledOnesStandStill)
{
    GameObject* bar = engine.CreateObject("bar");
    bar->SetAnchoredPosition({0, 0});
    card->SetAnchoredPosition({0, 0});
    Tween scaled = DOAnchorPosX(card, 100, 0.5f);
    Tween real = DOAnchorPosY(bar, -800, 0.5f).SetUpdate(true);
    engine.SetTimeScale(0);
    // With false, only tweens that ignore the time scale count; with true, scaled ones do too.
    // Once the unscaled tween is done, the two answers differ.
    EXPECT_TRUE(engine.Tweens().HasActive(false));
    Frames(30);
    EXPECT_EQ(bar->AnchoredPosition().y, -800);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(card->AnchoredPosition().x, 0);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(engine.Tweens().HasActive(false));
    EXPECT_TRUE(engine.Tweens().HasActive(true));

    engine.SetTimeScale(1);
    // The scaled tween used up none of its time while the scale was 0, so it still needs its full
    // 30 frames.
    Frames(30);
    EXPECT_EQ(card->AnchoredPosition().x, 100);
}

TEST_F(TweenTest, CallbacksMayKillOrCompleteTheirOwnTweenAndStartOthers)
{
    // Killing itself from OnUpdate: no further step, OnKill once, never OnComplete.
    int updates = 0;
    int kills = 0;
    int completions = 0;
    Tween self;
    // The handle is declared before it is assigned because the callback refers to it. No callback
    // runs until a frame is stepped, by which time the assignment is done.
    self = DOAnchorPosX(card, 100, 0.5f)
               .OnUpdate([&] {
                   if (++updates == 3)
                       self.Kill();
               })
               .OnKill([&] { ++kills; })
               .OnComplete([&] { ++completions; });
    Frames(3);
    // Taken after the frame in which the tween killed itself. The position of that third step
    // stays, with neither a jump to the end nor a return to the start.
    float frozen = card->AnchoredPosition().x;
    Frames(40);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(card->AnchoredPosition().x, frozen);

    // Completing itself from OnUpdate finishes after the step, once.
    Tween finisher;
    finisher = DOAnchorPosY(card, 60, 0.5f).OnUpdate([&] { finisher.Complete(); }).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(card->AnchoredPosition().y, 60);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(finisher.IsActive());

    // OnComplete starting the next tween on the same object, and a tween killing everything.
    DOScale(card, 2, 0.1f).OnComplete([&] { DOScale(card, 3, 0.1f).OnComplete([&] { ++completions; }); });
    // The first tween ends in frame 6 and its callback starts the next one. The new tween isn't
    // stepped in that same frame, so the scale reads exactly 2 here and reaches 3 six frames
    // later.
    Frames(6);
    EXPECT_EQ(card->LocalScale(), (Vec2{2, 2}));
    Frames(6);
    EXPECT_EQ(card->LocalScale(), (Vec2{3, 3}));
    EXPECT_EQ(completions, 2);

    Tween victim;
    // Due in frame 3, in the middle of the manager's own stepping. The kill must reach the victim
    // at once but spare the tween started right after it, which then brings the size to (1, 1).
    DelayedCall(0.05f, [&] {
        engine.Tweens().KillAll();
        DOSizeDelta(card, {1, 1}, 0.1f);
    });
    victim = DOSizeDelta(card, {500, 500}, 1).OnUpdate([&] { ++updates; });
    Frames(3);
    // Read after the kill, so any later growth would mean the victim was still being stepped.
    int updatesBefore = updates;
    EXPECT_FALSE(victim.IsActive());
    Frames(10);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(card->SizeDelta(), (Vec2{1, 1}));
}

} // namespace
