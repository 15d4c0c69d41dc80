/*
 * Moves up to four float channels from a start value to an end value, on a built-in property or
 * through a getter and a setter. The start is settled by SetStart, by ApplyFrom or, failing both,
 * by a read in Startup. Startup then makes a relative end absolute, so ApplyLoop only has to blend
 * the two and write the result.
 */
#include "engine/tween/detail/ValueTweener.h"

#include <cmath>

namespace engine::detail {
namespace {

// Exact at both ends, unlike a + (b - a) * t.
float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }

// Brings an angle into (-180, 180]: 350 becomes -10 and -180 becomes 180. After fmod the angle is
// less than one turn either way, so a single correction is enough.
float WrapDegrees(float degrees)
{
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180)
        degrees -= 360;
    else if (degrees <= -180)
        degrees += 360;
    return degrees;
}

} // namespace

ValueTweener::ValueTweener(TweenManager& manager, TweenProperty property, Object* target, TweenValue end,
                           uint8_t channelMask)
    : TweenCore(manager), property_(property), object_(target), channels_(ChannelCount(property)), mask_(channelMask),
      end_(end)
{
}

ValueTweener::ValueTweener(TweenManager& manager, int channels, Getter getter, Setter setter, TweenValue end)
    : TweenCore(manager), property_(TweenProperty::None), getter_(std::move(getter)), setter_(std::move(setter)),
      channels_(channels), mask_(kAllChannels), end_(end)
{
}

void ValueTweener::SetStart(TweenValue start)
{
    start_ = start;
    startTaken_ = true;
}

TweenValue ValueTweener::Read() const
{
    if (property_ != TweenProperty::None)
        return ReadProperty(property_, object_);
    return getter_ ? getter_() : start_;
}

void ValueTweener::Write(const TweenValue& value)
{
    if (property_ == TweenProperty::None) {
        if (setter_)
            setter_(value);
        return;
    }
    if (mask_ == kAllChannels) {
        WriteProperty(property_, object_, value);
        return;
    }
    // Masked-out channels are read back just before the write, so whatever else moved them in the
    // meantime is kept.
    TweenValue merged = ReadProperty(property_, object_);
    for (int i = 0; i < channels_; ++i)
        if (mask_ & (1u << i))
            merged.v[i] = value.v[i];
    WriteProperty(property_, object_, merged);
}

bool ValueTweener::ApplyFrom(const TweenValue* value, int channels)
{
    if (IsStarted() || (value && channels != channels_ && !(channels == 1 && channels_ == 2)))
        return false;
    TweenValue current = Read();
    if (value) {
        start_ = *value;
        // A single number sets both axes of a scale or position.
        if (channels == 1 && channels_ == 2)
            start_.v[1] = value->v[0];
    } else {
        // With no value given the tween runs towards the current value: at 10 with a relative end
        // of 5 it goes from 15 to 10. Clearing relative_ stops Startup from adding the start
        // again.
        start_ = end_;
        if (relative_)
            for (int i = 0; i < channels_; ++i)
                start_.v[i] += current.v[i];
        end_ = current;
        relative_ = false;
    }
    // Channels left alone keep what they have.
    for (int i = 0; i < channels_; ++i)
        if (!(mask_ & (1u << i)))
            start_.v[i] = current.v[i];
    startTaken_ = true;
    Write(start_);
    return true;
}

void ValueTweener::Startup()
{
    if (!startTaken_) {
        start_ = Read();
        startTaken_ = true;
    }
    if (relative_) {
        for (int i = 0; i < channels_; ++i)
            end_.v[i] += start_.v[i];
        relative_ = false;
    }
    // Shifts the start by whole turns so that the way to the end is at most half a turn: from 350
    // to 10 the start becomes -10.
    if (IsRotation(property_) && rotateMode_ == RotateMode::Fast)
        start_.v[0] = end_.v[0] - WrapDegrees(end_.v[0] - start_.v[0]);
}

void ValueTweener::ApplyLoop(double loopTime, int64_t loop)
{
    const float t = static_cast<float>(EasedProgress(loopTime, loop));
    // Later loops continue where the last ended: from 0 to 10, halfway through loop 2, gives 5 +
    // 20 = 25.
    const bool incremental = loopType_ == LoopType::Incremental && loop > 0;
    TweenValue value;
    for (int i = 0; i < channels_; ++i) {
        value.v[i] = Mix(start_.v[i], end_.v[i], t);
        if (incremental)
            value.v[i] += static_cast<float>(loop) * (end_.v[i] - start_.v[i]);
    }
    Write(value);
}

} // namespace engine::detail
