#pragma once
// A weak handle to one running tween or sequence. Tweens are made by the
// functions of TweenOps.h (which has the usage example), owned by the
// engine's TweenManager, and stepped once per frame; a handle only lets the
// caller configure and control them while they live.
//
//   engine::Tween t = engine::DOLocalMove(card, {0, -25}, 0.5f).SetEase(engine::Ease::OutQuad);
//   if (t.IsActive()) t.Kill();
#include "engine/tween/TweenControls.h"

namespace engine {

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

private:
    friend class Sequence;
    friend class TweenManager;
    template <typename> friend class TweenControls;

    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}
};

} // namespace engine
