#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween.
// Tweens put into a sequence leave the manager's hands: the sequence steps
// them, their own time mode and Complete() are ignored, while their delay,
// loops, ease and callbacks still count. Build the timeline before its first
// frame; each tween takes its start value when its place in the timeline begins.
//
//   Sequence s = NewSequence();
//   s.Append(DOScaleX(card, 0.2f, 0.1f).OnComplete([=] { ShowFace(card); }))
//    .Append(DOScaleX(card, 1.0f, 0.1f))
//    .Join(DOFade(shadow, 0.0f, 0.1f))            // alongside the last one appended
//    .Insert(0.05f, DOLocalMoveY(card, 10, 0.1f)) // at 0.05 s from the start
//    .AppendInterval(0.2f)
//    .AppendCallback([] { /* after the pause */ })
//    .OnComplete([] { /* once, at the end */ });
//
// A sequence's own ease (Linear unless set) warps its whole timeline.
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;

    // After everything so far.
    Sequence& Append(const Tween& tween);
    // Before everything so far, which moves later by the tween's duration.
    Sequence& Prepend(const Tween& tween);
    // At the start time of the tween, callback or insert placed last.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the timeline.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

    // Sequences nest: Append(inner) takes a Sequence through this.
    operator Tween() const { return Tween(core_); }

private:
    friend class TweenManager;
    template <typename> friend class TweenControls;

    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}
};

} // namespace engine
