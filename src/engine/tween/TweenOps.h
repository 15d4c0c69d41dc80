#pragma once
// The tween library's entry points. Every function starts a tween at once in
// the engine's TweenManager and returns a weak handle whose setters chain
// (TweenControls.h). A tween takes its start value when its delay has ended,
// reaches its end value exactly in the frame where its time is up, then runs
// OnComplete once and goes away. Object tweens target their object (or
// component): destroying it kills them silently.
//
//   using namespace engine;
//   DOLocalMove(card, {0, -25}, 0.5f);                              // default ease (OutQuad)
//   DOMove(card, pileWorldPos, 0.2f).OnComplete([=] { Land(card); });
//   DOFade(glow, 1.0f, 0.6f).From(0.1f).SetLoops(-1, LoopType::Yoyo);
//   DOScale(label, 1.05f, 0.5f).SetLoops(4, LoopType::Yoyo).SetUpdate(true); // real time
//   DOShakePosition(card, 0.1f, {.strength = {20, 20}, .vibrato = 50, .randomness = 90});
//   DOLocalPath(card, spiral, 4.0f, PathType::CatmullRom).SetEase(Ease::Linear).SetLoops(2);
//   DelayedCall(0.2f, [] { Celebrate(); });
//   DOTo([&] { return pos; }, [&](float v) { pos = v; }, 1.0f, 0.25f).SetId(TweenId(this));
//
//   Sequence s = NewSequence();                                    // see Sequence.h
//   s.AppendInterval(0.3f).Append(DOMove(card, centre, 1.0f)).OnComplete(next);
//
//   engine.Tweens().Kill(card);                  // every tween of the card
//   engine.Tweens().Kill("loading", /*complete=*/true);
//   engine.Tweens().KillAll();
//
// Positions follow GameObject: DOMove is world space, DOLocalMove the parent's
// space, DOAnchorPos the anchored position. Rotations are z degrees.
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;

// Fast: the shortest way round to the end angle. Beyond360: the literal
// difference, so 0 to 720 turns twice.
enum class RotateMode { Fast, Beyond360 };

// Linear: straight segments. CatmullRom: a smooth curve through every point.
enum class PathType { Linear, CatmullRom };

struct ShakeParams {
    // Largest offset per axis (position: units, scale: scale, rotation: degrees in x).
    Vec2 strength{1, 1};
    // Direction changes per second.
    int vibrato = 10;
    // How far, in degrees (0 to 180), each new direction may stray from the opposite of the last.
    float randomness = 90;
    // Whole units only.
    bool snapping = false;
    // The offsets shrink to nothing over the duration.
    bool fadeOut = true;
    // 0: draw from the manager's generator (itself seedable); anything else repeats exactly.
    uint64_t seed = 0;
};

// Moves
Tween DOMove(GameObject* object, Vec2 world, float duration);
Tween DOMoveX(GameObject* object, float worldX, float duration);
Tween DOMoveY(GameObject* object, float worldY, float duration);
Tween DOLocalMove(GameObject* object, Vec2 local, float duration);
Tween DOLocalMoveX(GameObject* object, float localX, float duration);
Tween DOLocalMoveY(GameObject* object, float localY, float duration);
Tween DOAnchorPos(GameObject* object, Vec2 anchored, float duration);
Tween DOAnchorPosX(GameObject* object, float x, float duration);
Tween DOAnchorPosY(GameObject* object, float y, float duration);

// Paths: from the position at the start through every point, at constant
// speed; `resolution` samples per segment measure the curve.
Tween DOPath(GameObject* object, std::vector<Vec2> worldPoints, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DOLocalPath(GameObject* object, std::vector<Vec2> localPoints, float duration, PathType type = PathType::Linear,
                  int resolution = 10);

// Scale, size, rotation
Tween DOScale(GameObject* object, float scale, float duration);
Tween DOScale(GameObject* object, Vec2 scale, float duration);
Tween DOScaleX(GameObject* object, float x, float duration);
Tween DOScaleY(GameObject* object, float y, float duration);
Tween DOSizeDelta(GameObject* object, Vec2 size, float duration);
Tween DORotate(GameObject* object, float worldDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(GameObject* object, float degrees, float duration, RotateMode mode = RotateMode::Fast);

// Shakes and punches wobble around the value at their start and end exactly
// on it. Their ease is Linear unless set.
Tween DOShakePosition(GameObject* object, float duration, const ShakeParams& params);
Tween DOShakePosition(GameObject* object, float duration, float strength);
Tween DOShakeScale(GameObject* object, float duration, const ShakeParams& params);
Tween DOShakeRotation(GameObject* object, float duration, const ShakeParams& params);
// Out towards `punch`, then back and forth, dying down: elasticity 0 swings
// between `punch` and the start only, 1 swings as far past the start.
Tween DOPunchPosition(GameObject* object, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(GameObject* object, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(GameObject* object, float punch, float duration, int vibrato = 10, float elasticity = 1);

// Colour (the tween targets the component)
Tween DOFade(Graphic* graphic, float alpha, float duration);
Tween DOColor(Graphic* graphic, Color color, float duration);
Tween DOFade(CanvasGroup* group, float alpha, float duration);

// Any value through a getter and a setter. No target unless SetTarget is called.
Tween DOTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween DOTo(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
Tween DOTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// A number from `from` to `to`, handed to `onValue` every step.
Tween DOVirtualFloat(float from, float to, float duration, std::function<void(float)> onValue);
// Runs `callback` after `seconds` (game time unless SetUpdate(true)).
Tween DelayedCall(float seconds, std::function<void()> callback);

// An empty sequence in the live engine's manager.
Sequence NewSequence();

} // namespace engine
