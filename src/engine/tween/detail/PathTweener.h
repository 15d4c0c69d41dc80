#pragma once
// Internal: a move along a path from the position at the start through the
// given points, at constant speed. The curve is sampled once at the start,
// `resolution` samples per segment, and the card runs along the samples:
// walking the curve's own parameter instead would speed up and slow down
// wherever short and long segments meet.
#include "engine/tween/TweenOps.h"
#include "engine/tween/detail/TweenCore.h"

#include <vector>

namespace engine::detail {

class PathTweener final : public TweenCore {
public:
    PathTweener(TweenManager& manager, TweenProperty property, Object* target, std::vector<Vec2> points, PathType type,
                int resolution);

protected:
    void Startup() override;
    void ApplyLoop(double loopTime, int64_t loop) override;

private:
    Vec2 PointOnSegment(size_t segment, float u) const;
    Vec2 PointAtDistance(float distance) const;

    TweenProperty property_;
    Object* object_;
    std::vector<Vec2> nodes_; // the start, then the caller's points
    PathType type_;
    int resolution_;
    std::vector<Vec2> samples_;
    // Distance along the path at each sample.
    std::vector<float> lengths_;
};

} // namespace engine::detail
