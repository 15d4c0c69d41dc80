#pragma once
// Owns every running tween of one engine and steps them once per frame.
// The tween library (Tween.h) builds on this.
namespace engine {

class Engine;
class Object;

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();

    // Advances scaled tweens by scaledDelta and unscaled ones by unscaledDelta.
    void Update(float scaledDelta, float unscaledDelta);
    // Whether a tween would move in the next frame (scaled ones only while game time runs).
    bool HasActive(bool scaledTimeRunning) const;
    // Kills the tweens whose target is `target` (an object or component being destroyed).
    void KillTarget(const Object* target);

private:
    Engine& engine_;
};

} // namespace engine
