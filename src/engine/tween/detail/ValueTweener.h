#pragma once
// Internal: a tween from a start value to an end value, on a built-in
// property of its target or through a getter and a setter.
#include "engine/tween/TweenOps.h"
#include "engine/tween/detail/TweenCore.h"

#include <functional>

namespace engine::detail {

class ValueTweener final : public TweenCore {
public:
    using Getter = std::function<TweenValue()>;
    using Setter = std::function<void(const TweenValue&)>;

    // `channelMask` picks the channels driven (DOMoveX drives x only).
    ValueTweener(TweenManager& manager, TweenProperty property, Object* target, TweenValue end,
                 uint8_t channelMask = kAllChannels);
    // A null getter means the start is `start` (DOVirtualFloat).
    ValueTweener(TweenManager& manager, int channels, Getter getter, Setter setter, TweenValue end);
    void SetStart(TweenValue start);
    void SetRotateMode(RotateMode mode) { rotateMode_ = mode; }

    bool ApplyFrom(const TweenValue* value, int channels) override;

protected:
    void Startup() override;
    void ApplyLoop(double loopTime, int64_t loop) override;

private:
    TweenValue Read() const;
    void Write(const TweenValue& value);

    TweenProperty property_;
    Object* object_ = nullptr;
    Getter getter_;
    Setter setter_;
    int channels_;
    uint8_t mask_;
    RotateMode rotateMode_ = RotateMode::Fast;
    TweenValue start_;
    TweenValue end_;
    bool startTaken_ = false;
};

} // namespace engine::detail
