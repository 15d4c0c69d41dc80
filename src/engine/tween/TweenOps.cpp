/*
 * Turns each call into a tween core and hands it to a manager. The public functions choose a
 * property, an end value and a channel mask; the helpers in the unnamed namespace build a value,
 * path or shake tweener from them. Apart from NewSequence, they all end in Start, which fills in
 * duration, ease and target before the manager takes the core and a handle comes back. Calls on an
 * object or component use the manager of its engine, the others that of Engine::Get(). A null
 * object logs a warning and yields an empty handle.
 */
#include "engine/tween/TweenOps.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/PathTweener.h"
#include "engine/tween/detail/ShakeTweener.h"
#include "engine/tween/detail/ValueTweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

using detail::PathTweener;
using detail::ShakeTweener;
using detail::TweenProperty;
using detail::TweenValue;
using detail::ValueTweener;

// Mask bits for the x and y channels. The one-axis functions pass one of them along with a Vec2
// whose other component is a filler 0, not a value to move to.
constexpr uint8_t kX = 1;
constexpr uint8_t kY = 2;

TweenManager& ManagerOf(const GameObject& object) { return object.GetEngine().Tweens(); }
TweenManager& ManagerOf(const Component& component) { return component.GetEngine().Tweens(); }

// Settings go in before Add, as the core is moved away there. The object is recorded both as
// target and as subject, so a later SetTarget can name another owner while the animated object
// stays known. Tweens without an object pass null for both.
Tween Start(TweenManager& manager, std::shared_ptr<detail::TweenCore> core, float duration, const Object* target,
            Ease ease)
{
    core->SetDuration(duration);
    core->SetEase(ease);
    core->SetTarget(target);
    core->SetSubject(target);
    return manager.Add(std::move(core));
}

// A template so that ManagerOf resolves for game objects and for components alike, and so that the
// component itself becomes the target. The default ease is read at this moment: a later
// SetDefaultEase doesn't change tweens already made.
template <typename Target>
Tween Property(Target* target, TweenProperty property, TweenValue end, float duration, const char* what,
               uint8_t mask = detail::kAllChannels, RotateMode mode = RotateMode::Fast)
{
    // Has to come first, since the manager is found through the target. The empty handle refers to
    // no core, like the handle of a tween that is gone.
    if (!target) {
        LogWarning("[Tween] ", what, " on nothing");
        return {};
    }
    TweenManager& manager = ManagerOf(*target);
    auto core = std::make_shared<ValueTweener>(manager, property, target, end, mask);
    core->SetRotateMode(mode);
    return Start(manager, std::move(core), duration, target, manager.DefaultEase());
}

Tween Path(GameObject* object, TweenProperty property, std::vector<Vec2> points, float duration, PathType type,
           int resolution, const char* what)
{
    if (!object) {
        LogWarning("[Tween] ", what, " on nothing");
        return {};
    }
    // Only a warning: the tween is still made and keeps its duration and callbacks, while
    // PathTweener, left with a single sample, writes no position.
    if (points.empty())
        LogWarning("[Tween] ", what, " without points stays put");
    TweenManager& manager = ManagerOf(*object);
    auto core = std::make_shared<PathTweener>(manager, property, object, std::move(points), type, resolution);
    return Start(manager, std::move(core), duration, object, manager.DefaultEase());
}

// Uses object unchecked, so callers must rule out null first, as Shake and Punch do. The ease is
// Linear instead of the manager's default.
Tween Wobble(GameObject* object, TweenProperty property, std::vector<Vec2> offsets, bool snapping, float duration)
{
    TweenManager& manager = ManagerOf(*object);
    auto core = std::make_shared<ShakeTweener>(manager, property, object, std::move(offsets), snapping);
    return Start(manager, std::move(core), duration, object, Ease::Linear);
}

Tween Shake(GameObject* object, TweenProperty property, float duration, const ShakeParams& params, const char* what)
{
    if (!object) {
        LogWarning("[Tween] ", what, " on nothing");
        return {};
    }
    // A seed of the caller's own leaves the manager's generator untouched, so adding such a shake
    // doesn't change what the other shakes draw. The offsets are worked out right here from the
    // given duration, not when the tween starts to play.
    uint64_t seed = params.seed != 0 ? params.seed : ManagerOf(*object).NextRandomSeed();
    return Wobble(object, property, ShakeTweener::ShakeOffsets(duration, params, seed), params.snapping, duration);
}

Tween Punch(GameObject* object, TweenProperty property, Vec2 punch, float duration, int vibrato, float elasticity,
            const char* what)
{
    if (!object) {
        LogWarning("[Tween] ", what, " on nothing");
        return {};
    }
    return Wobble(object, property, ShakeTweener::PunchOffsets(punch, duration, vibrato, elasticity), false, duration);
}

// There is no object to find a manager through, hence the live engine's. The null target also
// means that nothing ties the tween to what the getter and setter capture: unless SetTarget is
// called, the caller must kill it before those captures become invalid.
Tween Custom(int channels, ValueTweener::Getter getter, ValueTweener::Setter setter, TweenValue end, float duration)
{
    TweenManager& manager = Engine::Get().Tweens();
    auto core = std::make_shared<ValueTweener>(manager, channels, std::move(getter), std::move(setter), end);
    return Start(manager, std::move(core), duration, nullptr, manager.DefaultEase());
}

} // namespace

Tween DOMove(GameObject* o, Vec2 world, float d)
{
    return Property(o, TweenProperty::Position, TweenValue::Of(world), d, "DOMove");
}
Tween DOMoveX(GameObject* o, float x, float d)
{
    return Property(o, TweenProperty::Position, TweenValue::Of(Vec2{x, 0}), d, "DOMoveX", kX);
}
Tween DOMoveY(GameObject* o, float y, float d)
{
    return Property(o, TweenProperty::Position, TweenValue::Of(Vec2{0, y}), d, "DOMoveY", kY);
}
Tween DOLocalMove(GameObject* o, Vec2 local, float d)
{
    return Property(o, TweenProperty::LocalPosition, TweenValue::Of(local), d, "DOLocalMove");
}
Tween DOLocalMoveX(GameObject* o, float x, float d)
{
    return Property(o, TweenProperty::LocalPosition, TweenValue::Of(Vec2{x, 0}), d, "DOLocalMoveX", kX);
}
Tween DOLocalMoveY(GameObject* o, float y, float d)
{
    return Property(o, TweenProperty::LocalPosition, TweenValue::Of(Vec2{0, y}), d, "DOLocalMoveY", kY);
}
Tween DOAnchorPos(GameObject* o, Vec2 p, float d)
{
    return Property(o, TweenProperty::AnchoredPosition, TweenValue::Of(p), d, "DOAnchorPos");
}
Tween DOAnchorPosX(GameObject* o, float x, float d)
{
    return Property(o, TweenProperty::AnchoredPosition, TweenValue::Of(Vec2{x, 0}), d, "DOAnchorPosX", kX);
}
Tween DOAnchorPosY(GameObject* o, float y, float d)
{
    return Property(o, TweenProperty::AnchoredPosition, TweenValue::Of(Vec2{0, y}), d, "DOAnchorPosY", kY);
}

Tween DOPath(GameObject* o, std::vector<Vec2> points, float d, PathType type, int resolution)
{
    return Path(o, TweenProperty::Position, std::move(points), d, type, resolution, "DOPath");
}

Tween DOLocalPath(GameObject* o, std::vector<Vec2> points, float d, PathType type, int resolution)
{
    return Path(o, TweenProperty::LocalPosition, std::move(points), d, type, resolution, "DOLocalPath");
}

Tween DOScale(GameObject* o, float s, float d)
{
    return Property(o, TweenProperty::Scale, TweenValue::Of(Vec2{s, s}), d, "DOScale");
}
Tween DOScale(GameObject* o, Vec2 s, float d)
{
    return Property(o, TweenProperty::Scale, TweenValue::Of(s), d, "DOScale");
}
Tween DOScaleX(GameObject* o, float x, float d)
{
    return Property(o, TweenProperty::Scale, TweenValue::Of(Vec2{x, 0}), d, "DOScaleX", kX);
}
Tween DOScaleY(GameObject* o, float y, float d)
{
    return Property(o, TweenProperty::Scale, TweenValue::Of(Vec2{0, y}), d, "DOScaleY", kY);
}
Tween DOSizeDelta(GameObject* o, Vec2 s, float d)
{
    return Property(o, TweenProperty::SizeDelta, TweenValue::Of(s), d, "DOSizeDelta");
}

Tween DORotate(GameObject* o, float degrees, float d, RotateMode mode)
{
    // The mask is spelled out only to reach the mode parameter behind it.
    return Property(o, TweenProperty::Rotation, TweenValue::Of(degrees), d, "DORotate", detail::kAllChannels, mode);
}

Tween DOLocalRotate(GameObject* o, float degrees, float d, RotateMode mode)
{
    return Property(o, TweenProperty::LocalRotation, TweenValue::Of(degrees), d, "DOLocalRotate", detail::kAllChannels,
                    mode);
}

Tween DOShakePosition(GameObject* o, float d, const ShakeParams& params)
{
    // Shakes the local position, so strength is in the parent's space and the object keeps
    // following a parent that moves meanwhile.
    return Shake(o, TweenProperty::LocalPosition, d, params, "DOShakePosition");
}

Tween DOShakePosition(GameObject* o, float d, float strength)
{
    // Fields not named keep their defaults: a strength of 8 means up to 8 units on each axis, with
    // vibrato 10, randomness 90, fading out, and a seed drawn from the manager.
    return DOShakePosition(o, d, ShakeParams{.strength = {strength, strength}});
}

Tween DOShakeScale(GameObject* o, float d, const ShakeParams& params)
{
    return Shake(o, TweenProperty::Scale, d, params, "DOShakeScale");
}

Tween DOShakeRotation(GameObject* o, float d, const ShakeParams& params)
{
    return Shake(o, TweenProperty::LocalRotation, d, params, "DOShakeRotation");
}

Tween DOPunchPosition(GameObject* o, Vec2 punch, float d, int vibrato, float elasticity)
{
    return Punch(o, TweenProperty::LocalPosition, punch, d, vibrato, elasticity, "DOPunchPosition");
}

Tween DOPunchScale(GameObject* o, Vec2 punch, float d, int vibrato, float elasticity)
{
    return Punch(o, TweenProperty::Scale, punch, d, vibrato, elasticity, "DOPunchScale");
}

Tween DOPunchRotation(GameObject* o, float punch, float d, int vibrato, float elasticity)
{
    // Offsets are Vec2 even for an angle, which takes the x slot; a punch of 15 degrees is passed
    // as {15, 0}.
    return Punch(o, TweenProperty::LocalRotation, {punch, 0}, d, vibrato, elasticity, "DOPunchRotation");
}

Tween DOFade(Graphic* g, float alpha, float d)
{
    return Property(g, TweenProperty::GraphicAlpha, TweenValue::Of(alpha), d, "DOFade");
}
Tween DOColor(Graphic* g, Color c, float d)
{
    return Property(g, TweenProperty::GraphicColor, TweenValue::Of(c), d, "DOColor");
}
Tween DOFade(CanvasGroup* g, float alpha, float d)
{
    return Property(g, TweenProperty::GroupAlpha, TweenValue::Of(alpha), d, "DOFade");
}

Tween DOTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration)
{
    // The lambdas translate between the caller's type and TweenValue, where a lone float sits in
    // slot 0. They own the moved functions and call them unchecked, so neither may be empty:
    // calling an empty std::function throws. The first argument is the channel count and has to
    // fit the type: 1 here, 2 for Vec2, 4 for Color.
    return Custom(
        1, [getter = std::move(getter)] { return TweenValue::Of(getter()); },
        [setter = std::move(setter)](const TweenValue& v) { setter(v.v[0]); }, TweenValue::Of(end), duration);
}

Tween DOTo(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration)
{
    return Custom(
        2, [getter = std::move(getter)] { return TweenValue::Of(getter()); },
        [setter = std::move(setter)](const TweenValue& v) { setter(v.AsVec2()); }, TweenValue::Of(end), duration);
}

Tween DOTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration)
{
    return Custom(
        4, [getter = std::move(getter)] { return TweenValue::Of(getter()); },
        [setter = std::move(setter)](const TweenValue& v) { setter(v.AsColor()); }, TweenValue::Of(end), duration);
}

Tween DOVirtualFloat(float from, float to, float duration, std::function<void(float)> onValue)
{
    TweenManager& manager = Engine::Get().Tweens();
    auto core = std::make_shared<ValueTweener>(
        manager, 1, nullptr,
        [onValue = std::move(onValue)](const TweenValue& v) {
            // An empty callback is allowed here, unlike in DOTo; the tween then just runs out its
            // time.
            if (onValue)
                onValue(v.v[0]);
        },
        TweenValue::Of(to));
    // With a null getter there is nothing to read a start value from, so it is set by hand before
    // the tween is handed over.
    core->SetStart(TweenValue::Of(from));
    return Start(manager, std::move(core), duration, nullptr, manager.DefaultEase());
}

// A tween that animates nothing: the wait is its duration, not a delay, and the callback is its
// OnComplete. Killing the handle early therefore drops the call, while Kill(true) makes it at
// once. Loops stretch the wait: 0.2 seconds with SetLoops(3) calls back once, after 0.6.
Tween DelayedCall(float seconds, std::function<void()> callback)
{
    TweenManager& manager = Engine::Get().Tweens();
    auto core = std::make_shared<ValueTweener>(manager, 1, nullptr, nullptr, TweenValue{});
    core->SetStart(TweenValue{});
    Tween handle = Start(manager, std::move(core), seconds, nullptr, Ease::Linear);
    // Attaching the callback after Add is soon enough, because adding only lists the tween and a
    // later Update takes the first step.
    handle.OnComplete(std::move(callback));
    return handle;
}

Sequence NewSequence() { return Engine::Get().Tweens().NewSequence(); }

} // namespace engine
