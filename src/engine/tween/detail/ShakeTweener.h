#pragma once
// Internal: shakes and punches. Both follow a fixed list of offsets from the
// value at the start, in equal time slices, beginning and ending at offset 0,
// so the tween ends exactly where it began.
#include "engine/tween/TweenOps.h"
#include "engine/tween/detail/TweenCore.h"

#include <vector>

namespace engine::detail {

class ShakeTweener final : public TweenCore {
public:
    ShakeTweener(TweenManager& manager, TweenProperty property, Object* target, std::vector<Vec2> offsets,
                 bool snapping);

    // Offsets of a shake lasting `duration`: vibrato * duration random
    // directions, each roughly opposite the last, shrinking when fading out.
    static std::vector<Vec2> ShakeOffsets(float duration, const ShakeParams& params, uint64_t seed);
    // Offsets of a punch: out along `punch`, then back past the start by
    // `elasticity`, shrinking to nothing.
    static std::vector<Vec2> PunchOffsets(Vec2 punch, float duration, int vibrato, float elasticity);

protected:
    void Startup() override;
    void ApplyLoop(double loopTime, int64_t loop) override;

private:
    TweenProperty property_;
    Object* object_;
    std::vector<Vec2> offsets_;
    bool snapping_;
    TweenValue start_;
};

} // namespace engine::detail
