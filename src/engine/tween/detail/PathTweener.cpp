/*
 * Moves an object along a path by turning distance into position, so a linear ease gives even
 * speed whatever the spacing of the points. The constructor stores the points behind a free slot
 * for the start position; Startup fills that slot, samples the path and sums the lengths;
 * ApplyLoop looks up the point for the eased progress. Startup must run first, as ApplyLoop writes
 * nothing with fewer than two samples.
 */
#include "engine/tween/detail/PathTweener.h"

#include <algorithm>

namespace engine::detail {

// A straight segment needs one sample, its end point. Curves get at least one too, because Startup
// divides by resolution_.
PathTweener::PathTweener(TweenManager& manager, TweenProperty property, Object* target, std::vector<Vec2> points,
                         PathType type, int resolution)
    : TweenCore(manager), property_(property), object_(target), type_(type),
      resolution_(type == PathType::Linear ? 1 : std::max(1, resolution))
{
    nodes_.reserve(points.size() + 1);
    nodes_.push_back({});
    nodes_.insert(nodes_.end(), points.begin(), points.end());
}

Vec2 PathTweener::PointOnSegment(size_t segment, float u) const
{
    const Vec2 p1 = nodes_[segment];
    const Vec2 p2 = nodes_[segment + 1];
    if (type_ == PathType::Linear)
        return Vec2::Lerp(p1, p2, u);
    // Past either end the curve leans on the reflection of its neighbour.
    const Vec2 p0 = segment > 0 ? nodes_[segment - 1] : p1 * 2 - p2;
    const Vec2 p3 = segment + 2 < nodes_.size() ? nodes_[segment + 2] : p2 * 2 - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // The Catmull-Rom cubic: u = 0 gives p1 and u = 1 gives p2, so the curve passes through the
    // nodes.
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

void PathTweener::Startup()
{
    nodes_[0] = ReadProperty(property_, object_).AsVec2();
    const size_t segments = nodes_.size() - 1;
    samples_.resize(segments * resolution_ + 1);
    lengths_.assign(samples_.size(), 0);
    samples_[0] = nodes_[0];
    for (size_t k = 1; k < samples_.size(); ++k) {
        // With resolution 10, sample 10 is segment 0 at u = 1 and sample 11 is segment 1 at u =
        // 0.1.
        size_t segment = (k - 1) / resolution_;
        float u = static_cast<float>(k - segment * resolution_) / resolution_;
        // The last sample of a segment is its end point itself.
        samples_[k] = u >= 1 ? nodes_[segment + 1] : PointOnSegment(segment, u);
        lengths_[k] = lengths_[k - 1] + Vec2::Distance(samples_[k - 1], samples_[k]);
    }
}

Vec2 PathTweener::PointAtDistance(float distance) const
{
    // The first sample at or beyond the distance, and the one before it.
    auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    // The search starts at index 1 so that k - 1 exists, and the min catches a distance beyond the
    // last length. With lengths 0, 4, 10, a distance of 7 gives k = 2 and f = 0.5.
    size_t k = std::min(static_cast<size_t>(it - lengths_.begin()), lengths_.size() - 1);
    float span = lengths_[k] - lengths_[k - 1];
    // Repeated points make a span of 0, which must not be divided by.
    float f = span > 0 ? std::clamp((distance - lengths_[k - 1]) / span, 0.0f, 1.0f) : 1.0f;
    return Vec2::Lerp(samples_[k - 1], samples_[k], f);
}

void PathTweener::ApplyLoop(double loopTime, int64_t loop)
{
    if (samples_.size() < 2)
        return;
    // An ease that overshoots stays at the path's ends, and progress 1 lands exactly on the last
    // point.
    const float t = static_cast<float>(EasedProgress(loopTime, loop));
    Vec2 position;
    if (t <= 0)
        position = nodes_.front();
    else if (t >= 1)
        position = nodes_.back();
    else
        position = PointAtDistance(t * lengths_.back());
    WriteProperty(property_, object_, TweenValue::Of(position));
}

} // namespace engine::detail
