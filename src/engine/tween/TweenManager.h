#pragma once
// Owns every running tween of one engine and steps them once per frame (the
// engine calls Update after the routines). Tweens are made through
// TweenOps.h; this is where groups of them are killed or asked about:
//
//   auto& tweens = engine.Tweens();
//   tweens.Kill(card);                       // by target: OnKill runs, OnComplete does not
//   tweens.Kill("hint", /*complete=*/true);  // by id, jumping to the end first
//   if (!tweens.IsTweening(card)) ...
//
// Tweens started or killed from callbacks during Update are safe: new ones
// step from the next frame, killed ones stop at once.
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Object;

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances scaled tweens by scaledDelta and unscaled ones by unscaledDelta.
    void Update(float scaledDelta, float unscaledDelta);
    // Whether a tween would move in the next frame (scaled ones only while game time runs).
    bool HasActive(bool scaledTimeRunning) const;
    // Kills the tweens whose target is `target` (an object or component being
    // destroyed), silently: no callback runs. Inside sequences only those tweens stop.
    void KillTarget(const Object* target);

    // Kill every tween with this target or id, or all of them; with complete,
    // each jumps to its end and runs its callbacks first. Tweens inside a
    // sequence stop on their own and the sequence plays on. Returns how many
    // were killed.
    int Kill(const Object* target, bool complete = false);
    int Kill(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);
    // A live tween (nested ones included) targets this object / has this id.
    bool IsTweening(const Object* target) const;
    bool IsTweening(const TweenId& id) const;
    // Live tweens and sequences stepped by the manager itself (not nested ones).
    int ActiveCount() const;

    Sequence NewSequence();

    // The ease of tweens that set none (sequences, shakes and punches excepted).
    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    // Seeds the generator that shakes draw from when they have no seed of their own.
    void SetRandomSeed(uint64_t seed) { randomState_ = seed; }

    // Used by TweenOps.
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    uint64_t NextRandomSeed();
    Engine& GetEngine() const { return engine_; }

private:
    void Compact();
    template <typename Match> int KillMatching(const Match& match, bool complete, bool silent);
    template <typename Match> bool AnyLive(const Match& match) const;

    Engine& engine_;
    // In creation order, so of two tweens on one property the later one wins.
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    int updateDepth_ = 0;
    Ease defaultEase_ = Ease::OutQuad;
    uint64_t randomState_ = 0x9E3779B97F4A7C15ull;
};

} // namespace engine
