/*
 * Moves a property along a list of offsets around its starting value. The static builders make the
 * list, for a shake or a punch, and the constructor takes it over. Startup reads the starting
 * value, then ApplyLoop finds the slice for the eased progress, blends its two offsets and writes
 * start plus offset. Nothing accumulates between frames, so a loop time can be shown in any order.
 */
#include "engine/tween/detail/ShakeTweener.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180;

// splitmix64: small, fast and the same on every platform, so a seeded shake repeats exactly.
class SplitMix {
public:
    explicit SplitMix(uint64_t seed) : state_(seed) {}
    uint64_t Next()
    {
        // Unsigned arithmetic wraps on overflow, which the generator relies on.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 40) / 16777216.0f; }

private:
    uint64_t state_;
};

// The product is cut to a whole number: a vibrato of 10 over 0.25 s gives 2. Two is also the
// floor, for very short or zero durations.
int WobbleCount(float duration, int vibrato) { return std::max(2, static_cast<int>(vibrato * duration)); }

} // namespace

ShakeTweener::ShakeTweener(TweenManager& manager, TweenProperty property, Object* target, std::vector<Vec2> offsets,
                           bool snapping)
    : TweenCore(manager), property_(property), object_(target), offsets_(std::move(offsets)), snapping_(snapping)
{
    // ApplyLoop needs at least one segment; with fewer than two offsets, its segments - 1 would
    // wrap around or index past the end.
    if (offsets_.size() < 2)
        offsets_.assign(2, Vec2{});
}

// Four wobbles give six offsets, the zero at either end included, and so five slices. The same
// seed and parameters draw the same numbers in the same order, so adding a draw changes existing
// seeded shakes.
std::vector<Vec2> ShakeTweener::ShakeOffsets(float duration, const ShakeParams& params, uint64_t seed)
{
    const int count = WobbleCount(duration, params.vibrato);
    const float randomness = std::clamp(params.randomness, 0.0f, 180.0f);
    SplitMix random(seed);
    std::vector<Vec2> offsets;
    offsets.reserve(count + 2);
    offsets.push_back({});
    float angle = random.Range(0, 360);
    for (int i = 0; i < count; ++i) {
        // Randomness 0 flips exactly to the opposite side, while 180 allows any direction.
        if (i > 0)
            angle += 180 + random.Range(-randomness, randomness);
        // Four wobbles fade as 1, 0.75, 0.5 and 0.25 of the strength.
        float decay = params.fadeOut ? static_cast<float>(count - i) / count : 1.0f;
        float radians = angle * kDegreesToRadians;
        Vec2 offset{std::cos(radians) * params.strength.x * decay, std::sin(radians) * params.strength.y * decay};
        if (params.snapping)
            offset = {std::round(offset.x), std::round(offset.y)};
        offsets.push_back(offset);
    }
    offsets.push_back({});
    return offsets;
}

std::vector<Vec2> ShakeTweener::PunchOffsets(Vec2 punch, float duration, int vibrato, float elasticity)
{
    const int count = WobbleCount(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vec2> offsets;
    offsets.reserve(count + 2);
    offsets.push_back({});
    for (int i = 0; i < count; ++i) {
        float decay = static_cast<float>(count - i) / count;
        // Four wobbles at elasticity 0.5 give 1, -0.375, 0.5 and -0.125 times the punch. At
        // elasticity 0 the odd ones return just to the start.
        offsets.push_back(punch * (decay * (i % 2 == 0 ? 1.0f : -elasticity)));
    }
    offsets.push_back({});
    return offsets;
}

void ShakeTweener::Startup() { start_ = ReadProperty(property_, object_); }

void ShakeTweener::ApplyLoop(double loopTime, int64_t loop)
{
    const float t = static_cast<float>(EasedProgress(loopTime, loop));
    const size_t segments = offsets_.size() - 1;
    Vec2 offset;
    if (t >= 1) {
        offset = offsets_.back();
    } else if (t > 0) {
        float x = t * static_cast<float>(segments);
        // With five segments, progress 0.5 gives x = 2.5, halfway between offsets 2 and 3. The cap
        // matters when t is just below 1 and the float product rounds up to the segment count.
        size_t i = std::min(static_cast<size_t>(x), segments - 1);
        offset = Vec2::Lerp(offsets_[i], offsets_[i + 1], x - static_cast<float>(i));
        // Whole offsets, not whole values, so the end is still the start itself.
        if (snapping_)
            offset = {std::round(offset.x), std::round(offset.y)};
    }
    // Starts from the full value read at the start, so channels without an offset are written back
    // unchanged. A single-channel property uses only the x offset.
    TweenValue value = start_;
    value.v[0] += offset.x;
    if (ChannelCount(property_) > 1)
        value.v[1] += offset.y;
    WriteProperty(property_, object_, value);
}

} // namespace engine::detail
