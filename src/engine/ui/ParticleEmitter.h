#pragma once
// A simple particle emitter drawn as sprites: confetti and sparkles for the
// win celebration. Particles are born at the object's pivot (spread over
// emitRadius), fly at a random speed in a cone around `direction`, fall by
// gravity, grow or shrink and fade over their life. The loop stays awake only
// while it emits or particles live.
//
//   auto* fx = obj->AddComponent<ParticleEmitter>();
//   fx->rate = 0; fx->bursts = {{0, 60}};
//   fx->Play();
//
// Template keys (ranges are [min, max] or one number): "sprite", "color"
// (start colour), "colorMax" (start colours are picked between the two),
// "endColor" (colour times this at the end of life; default white, no
// change), "fadeOut" (alpha falls to 0 over life; default true), "duration"
// (seconds; 5), "loop" (true), "playOnAwake" (true), "rate" (particles per
// second; 10), "bursts" ([{"time": s, "count": n}, ...]), "lifetime" ([1, 1]),
// "speed" ([100, 100] units per second), "direction" (degrees, 90 = up),
// "spread" (full cone angle in degrees; 30), "emitRadius" (0), "gravity"
// ([0, 0] units per second squared), "size" ([20, 20] units), "endSize" (size
// multiplier at the end of life; 1), "rotation" (start degrees; [0, 0]),
// "rotationSpeed" (degrees per second; [0, 0]), "maxParticles" (200),
// "unscaledTime" (false), "simulationSpace" ("local" | "world"; local),
// "seed" (0: a random one). Particles do not catch touches.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <random>
#include <vector>

namespace engine {

struct Sprite;

class ParticleEmitter : public Graphic {
    ENGINE_COMPONENT(ParticleEmitter)
public:
    struct Range {
        float min = 0, max = 0;
    };
    struct Burst {
        float time = 0;
        int count = 0;
    };
    struct Particle {
        Vec2 position; // in the emitter's space (local) or world units (world)
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float rotationSpeed = 0;
        Color color;
    };
    enum class Space { Local, World };

    ParticleEmitter();

    std::shared_ptr<Sprite> sprite;
    Color colorMax{1, 1, 1, 1};
    bool randomColor = false; // start colours between the colour and colorMax (set by "colorMax")
    Color endColor{1, 1, 1, 1};
    bool fadeOut = true;
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float rate = 10;
    std::vector<Burst> bursts;
    Range lifetime{1, 1};
    Range speed{100, 100};
    float direction = 90;
    float spread = 30;
    float emitRadius = 0;
    Vec2 gravity{0, 0};
    Range size{20, 20};
    float endSize = 1;
    Range startRotation{0, 0};
    Range rotationSpeed{0, 0};
    int maxParticles = 200;
    bool unscaledTime = false;
    Space simulationSpace = Space::Local;

    void Play();
    // Stops emitting; living particles finish their life unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now.
    void Emit(int count);
    // Advances the simulation by `seconds` (the frame step does this itself).
    void Simulate(float seconds);
    void SetSeed(uint32_t seed) { random_.seed(seed); }

    bool IsPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float Time() const { return time_; }

    void Load(TemplateContext& context) override;
    void Start() override;
    void Update() override;
    void Draw(DrawContext& context) override;

private:
    void Spawn();
    float Pick(Range range);
    void KeepAwake();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool playing_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
};

} // namespace engine
