/*
 * Checks where sequences place their tweens, intervals and callbacks in time, and what happens
 * when they loop, nest, complete early or lose a part. Callbacks append a label and a frame number
 * to a shared log, so one comparison covers both order and timing. The fixture counts frames as it
 * steps the engine, and a time in seconds times 60 gives the expected frame. Several tests run
 * past the end of the timeline, so that a callback firing late or twice would appear in the log.
 */
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class TweenSequenceTest : public ::testing::Test {
protected:
    TweenSequenceTest()
    {
        card = engine.CreateObject("card");
        other = engine.CreateObject("other");
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
            engine.EndFrame();
            // Counted after the step, so callbacks running inside the first frame still see 0.
            ++frame;
        }
    }

    // Records "what@frame".
    std::function<void()> Note(std::string what)
    {
        // The 1 makes up for the counter being raised only after the step. A callback set off
        // between frames, by a direct Kill or Complete, is therefore logged under the frame to
        // come: after Frames(10) it reads @11. The label is captured by value because the callback
        // outlives this call.
        return [this, what] { log.push_back(what + "@" + std::to_string(frame + 1)); };
    }

    Engine engine;
    GameObject* card;
    GameObject* other;
    std::vector<std::string> log;
    int frame = 0;
};

TEST_F(TweenSequenceTest, TheTimelinePlacesAppendJoinInsertIntervalsAndCallbacks)
{
    Sequence s = NewSequence();
    // A runs from 0 to 0.5 s and B joins it at 0. The interval moves the end to 0.75 s, where the
    // callback and C both sit, and C ends at 1.25 s. The inserts at 0.1 and 0.6 s lie inside that
    // span and don't lengthen it.
    s.Append(DOAnchorPosX(card, 100, 0.5f).OnStart(Note("A start")).OnComplete(Note("A end")))
        .Join(DOScale(card, 2, 0.25f).OnComplete(Note("B end")))
        .AppendInterval(0.25f)
        .AppendCallback(Note("callback"))
        .Append(DOAnchorPosY(card, 50, 0.5f).OnStart(Note("C start")).OnComplete(Note("C end")))
        .Insert(0.1f, DOSizeDelta(other, {10, 10}, 0.1f).OnStart(Note("D start")))
        .InsertCallback(0.6f, Note("at 0.6"))
        .OnComplete(Note("sequence end"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

    Frames(80);
    // The callback and C share frame 45 and run in the order they were added. The sequence's own
    // completion follows that of its last tween.
    EXPECT_EQ(log, (std::vector<std::string>{"A start@1", "D start@6", "B end@15", "A end@30", "at 0.6@36",
                                             "callback@45", "C start@45", "C end@75", "sequence end@75"}));
    EXPECT_EQ(card->AnchoredPosition(), (Vec2{100, 50}));
    EXPECT_EQ(card->LocalScale(), (Vec2{2, 2}));
    EXPECT_EQ(other->SizeDelta(), (Vec2{10, 10}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, EachTweenTakesItsStartWhenItsTurnComes)
{
    card->SetAnchoredPosition({0, 0});
    NewSequence()
        .Append(DOAnchorPosX(card, 100, 0.5f).SetEase(Ease::Linear))
        .Append(DOAnchorPosX(card, 200, 0.5f).SetEase(Ease::Linear));
    // At 0.75 s the second tween is half way from 100 to 200, hence 150. Had it read its start
    // when it was created, at x = 0, the card would be at 100.
    Frames(45);
    EXPECT_NEAR(card->AnchoredPosition().x, 150, 1e-3f);
    Frames(15);
    EXPECT_EQ(card->AnchoredPosition().x, 200);
}

TEST_F(TweenSequenceTest, PrependAndDelaysOfTweensInsideMoveTheirSlots)
{
    Sequence s = NewSequence();
    // The delay is part of the slot, so this tween fills 0.5 s and moves after 0.25 s of it. The
    // two prepends push everything back by 0.75 s: the delayed start lands at 1.0 s, frame 60, and
    // the callback at 1.25 s, frame 75.
    s.Append(DOAnchorPosX(card, 10, 0.25f).SetDelay(0.25f).OnStart(Note("delayed start")))
        .AppendCallback(Note("after"))
        .PrependInterval(0.5f)
        .Prepend(DOScale(card, 3, 0.25f).OnStart(Note("prepended start")).OnComplete(Note("prepended end")));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    Frames(80);
    EXPECT_EQ(log, (std::vector<std::string>{"prepended start@1", "prepended end@15", "delayed start@60", "after@75"}));
}

TEST_F(TweenSequenceTest, RestartLoopsRewindAndYoyoLoopsPlayBackwards)
{
    card->SetAnchoredPosition({0, 0});
    int inner = 0;
    int outer = 0;
    NewSequence()
        .Append(DOAnchorPosX(card, 100, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++inner; }))
        .AppendCallback(Note("end of pass"))
        .SetLoops(2, LoopType::Restart)
        .OnComplete([&] { ++outer; });
    Frames(36);
    EXPECT_NEAR(card->AnchoredPosition().x, 20, 1e-3f); // rewound, then 0.1 s into the second pass
    Frames(24);
    EXPECT_EQ(card->AnchoredPosition().x, 100);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"end of pass@30", "end of pass@60"}));

    log.clear();
    // The frame counter runs on from 60. The forward pass meets the middle callback 15 frames in,
    // at 75. The backward pass meets it 15 frames after turning at 90, at 105, and reaches the
    // opening callback last, at 120.
    NewSequence()
        .AppendCallback(Note("start"))
        .Append(DOAnchorPosX(card, 0, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, Note("middle"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    Frames(45);
    EXPECT_NEAR(card->AnchoredPosition().x, 50, 1e-3f);
    Frames(15);
    // The backward pass ends where the sequence found the card, at 100.
    EXPECT_EQ(card->AnchoredPosition().x, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"start@61", "middle@75", "middle@105", "start@120", "done@120"}));
}

TEST_F(TweenSequenceTest, SequencesNestInsideSequences)
{
    Sequence inner = NewSequence();
    inner.Append(DOAnchorPosX(card, 10, 0.25f).OnComplete(Note("inner first")))
        .Append(DOAnchorPosX(card, 20, 0.25f).OnComplete(Note("inner second")));
    // One outer pass lasts 1 s, with the inner sequence in its second half. The outer loop has to
    // rewind the inner one as well, so its callbacks return exactly 60 frames later.
    NewSequence().AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer after")).SetLoops(2);
    Frames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"inner first@45", "inner second@60", "outer after@60", "inner first@105",
                                             "inner second@120", "outer after@120"}));
    EXPECT_EQ(card->AnchoredPosition().x, 20);
}

TEST_F(TweenSequenceTest, ATweenInsideOnADestroyedObjectStopsWhileTheSequencePlaysOn)
{
    Sequence shared = NewSequence();
    shared.Append(DOAnchorPosX(card, 100, 0.5f).OnComplete(Note("card end")))
        .Join(DOAnchorPosX(other, 100, 0.5f).OnComplete(Note("other end")))
        .OnComplete(Note("shared end"));
    GameObject* owner = engine.CreateObject("owner");
    Sequence owned = NewSequence();
    // The sequence moves a living object but has the owner as its target, so destroying the owner
    // must end it.
    owned.Append(DOAnchorPosY(other, 30, 0.5f))
        .SetTarget(owner)
        .OnComplete(Note("owned end"))
        .OnKill(Note("owned killed"));
    Frames(10);
    engine.Destroy(card);
    engine.Destroy(owner);
    Frames(15);
    EXPECT_TRUE(shared.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(engine.Tweens().IsTweening(card));
    Frames(10);
    // Neither "card end" nor the owned sequence's two callbacks appear: destruction ends tweens
    // without telling them. The shared sequence still completes at its planned time.
    EXPECT_EQ(log, (std::vector<std::string>{"other end@30", "shared end@30"}));
    EXPECT_EQ(other->AnchoredPosition().x, 100);
}

TEST_F(TweenSequenceTest, KillByTargetStopsOnlyThatTweenInsideTheSequence)
{
    NewSequence()
        .Append(DOAnchorPosX(card, 100, 0.5f).OnComplete(Note("card end")).OnKill(Note("card killed")))
        .Join(DOAnchorPosX(other, 100, 0.5f))
        .OnComplete(Note("end"));
    Frames(10);
    EXPECT_TRUE(engine.Tweens().IsTweening(card));
    float stopped = card->AnchoredPosition().x;
    // Tweens inside a sequence can be found by their own target, and the count covers that one
    // tween, not the sequence around it.
    EXPECT_EQ(engine.Tweens().Kill(card), 1);
    EXPECT_FALSE(engine.Tweens().IsTweening(card));
    Frames(30);
    EXPECT_EQ(card->AnchoredPosition().x, stopped);
    EXPECT_EQ(other->AnchoredPosition().x, 100);
    // The killed tween's neighbour and the sequence keep their timing, and OnKill runs here
    // because the kill was asked for.
    EXPECT_EQ(log, (std::vector<std::string>{"card killed@11", "end@30"}));
}

TEST_F(TweenSequenceTest, KillingTheSequenceFromItsOwnCallbackStopsItAtOnce)
{
    Sequence s = NewSequence();
    // The kill comes at 0.2 s, in frame 12. It must stop even the second callback due at the same
    // instant, and the inner tween's OnKill runs before the sequence's own.
    s.Append(DOAnchorPosX(card, 100, 0.5f).OnKill(Note("inner killed")))
        .InsertCallback(0.2f, [&] { s.Kill(); })
        .InsertCallback(0.2f, Note("same time, after the kill"))
        .AppendCallback(Note("never"))
        .OnComplete(Note("never complete"))
        .OnKill(Note("killed"));
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"inner killed@12", "killed@12"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, CompleteRunsTheWholeTimelineInOrder)
{
    Sequence s = NewSequence();
    s.Append(DOAnchorPosX(card, 100, 0.5f).OnComplete(Note("move end")))
        .AppendCallback(Note("callback"))
        .Append(DOScale(card, 0.5f, 0.5f).OnStart(Note("scale start")))
        .OnComplete(Note("end"));
    Frames(2);
    s.Complete();
    // The whole rest of the timeline runs inside the call, between frames 2 and 3. The scale tween
    // had not begun, yet it still starts and reaches its end value before the sequence completes.
    EXPECT_EQ(log, (std::vector<std::string>{"move end@3", "callback@3", "scale start@3", "end@3"}));
    EXPECT_EQ(card->AnchoredPosition().x, 100);
    EXPECT_EQ(card->LocalScale(), (Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, AnUnscaledSequenceRunsUnderAZeroTimeScale)
{
    engine.SetTimeScale(0);
    // The update mode is set on the sequence alone, and the scale tween inside follows the
    // sequence's clock.
    NewSequence().AppendInterval(0.25f).Append(DOScale(card, 1.05f, 0.25f)).SetUpdate(true).OnComplete(Note("end"));
    NewSequence().Append(DOAnchorPosX(other, 100, 0.25f)).OnComplete(Note("scaled end"));
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"end@30"}));
    EXPECT_EQ(other->AnchoredPosition().x, 0);
}

TEST_F(TweenSequenceTest, ATimelineCannotChangeOnceStartedNorAdoptAStartedTween)
{
    Tween running = DOAnchorPosX(other, 10, 1);
    Sequence s = NewSequence();
    s.Append(DOAnchorPosX(card, 10, 0.5f));
    Frames(1);
    // The sequence has already run a frame, so all three additions are ignored and its duration
    // stays at 0.5 s.
    s.Append(DOScale(card, 2, 0.5f)).Append(running).AppendInterval(3);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Frames(29);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(running.IsActive()); // still stepped by the manager
}

} // namespace
