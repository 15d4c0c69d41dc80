/*
 * Simulates short-lived particles on the CPU and draws them as one mesh of quads. Play starts a
 * clock; each Update passes the frame's time to Simulate, which moves and removes old particles,
 * then emits new ones from the rate and the burst list. New particles all go through Emit, which
 * enforces maxParticles, and Spawn, which rolls their random values. Draw only reads the result.
 * KeepAwake must follow changes to the playing state or the particle list, since it decides
 * whether updates go on.
 */
#include "engine/ui/ParticleEmitter.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/template/TemplateContext.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180;

// A single number becomes a range with equal ends, which Pick returns unchanged. A value of
// another shape warns and keeps the fallback.
ParticleEmitter::Range ReadRange(TemplateContext& c, std::string_view key, ParticleEmitter::Range fallback)
{
    if (!c.Has(key))
        return fallback;
    const auto& v = c.Data()[std::string(key)];
    if (v.is_number())
        return {v.get<float>(), v.get<float>()};
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    c.Warn(std::string(key) + " is not a number or [min, max]");
    return fallback;
}

} // namespace

ParticleEmitter::ParticleEmitter()
{
    raycastTarget_ = false;
    random_.seed(std::random_device{}());
}

void ParticleEmitter::Load(TemplateContext& c)
{
    Graphic::Load(c);
    if (c.Has("sprite"))
        sprite = c.SpriteValue("sprite");
    if (c.Has("colorMax")) {
        colorMax = c.ColorValue("colorMax", colorMax);
        randomColor = true;
    }
    endColor = c.ColorValue("endColor", endColor);
    fadeOut = c.Bool("fadeOut", fadeOut);
    duration = std::max(0.0f, c.Float("duration", duration));
    loop = c.Bool("loop", loop);
    playOnAwake = c.Bool("playOnAwake", playOnAwake);
    rate = std::max(0.0f, c.Float("rate", rate));
    if (c.Has("bursts")) {
        // The template's list replaces the present bursts instead of adding to them; a value that
        // is not a list leaves none.
        bursts.clear();
        const auto& list = c.Data()["bursts"];
        if (list.is_array()) {
            for (auto& b : list)
                if (b.is_object())
                    bursts.push_back({b.value("time", 0.0f), b.value("count", 0)});
        } else {
            c.Warn("bursts is not a list of {time, count}");
        }
    }
    lifetime = ReadRange(c, "lifetime", lifetime);
    speed = ReadRange(c, "speed", speed);
    direction = c.Float("direction", direction);
    spread = c.Float("spread", spread);
    emitRadius = c.Float("emitRadius", emitRadius);
    gravity = c.Vector2("gravity", gravity);
    size = ReadRange(c, "size", size);
    endSize = c.Float("endSize", endSize);
    startRotation = ReadRange(c, "rotation", startRotation);
    rotationSpeed = ReadRange(c, "rotationSpeed", rotationSpeed);
    maxParticles = std::max(0, c.Int("maxParticles", maxParticles));
    unscaledTime = c.Bool("unscaledTime", unscaledTime);
    std::string space = c.String("simulationSpace", "");
    if (space == "world")
        simulationSpace = Space::World;
    else if (space == "local")
        simulationSpace = Space::Local;
    else if (!space.empty())
        c.Warn("simulationSpace is not local or world");
    // A seed other than 0 replaces the random one from the constructor, so the same sequence of
    // calls gives the same particles.
    if (int seed = c.Int("seed", 0); seed != 0)
        random_.seed(static_cast<uint32_t>(seed));
}

void ParticleEmitter::Start()
{
    if (playOnAwake && !playing_)
        Play();
}

// Ignored while already playing, so the clock is not rewound. A fresh start resets clock, carry
// and burst index but leaves living particles alone.
void ParticleEmitter::Play()
{
    if (playing_)
        return;
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
    // nextBurst_ only moves forward through the list, so the bursts must be in order of time.
    std::stable_sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // Bursts at time 0 go off with the first frame, not one frame late.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0)
        Emit(bursts[nextBurst_++].count);
    KeepAwake();
}

void ParticleEmitter::Stop(bool clear)
{
    playing_ = false;
    if (clear)
        Clear();
    KeepAwake();
}

void ParticleEmitter::Clear()
{
    if (particles_.empty())
        return;
    particles_.clear();
    if (gameObject())
        GetEngine().MarkFullRedraw(); // particles fly past the rectangle
}

void ParticleEmitter::KeepAwake()
{
    if (gameObject())
        SetWantsUpdate(IsAlive());
}

float ParticleEmitter::Pick(Range range)
{
    // An empty or reversed range gives its min, and uses up no random number.
    if (range.max <= range.min)
        return range.min;
    return std::uniform_real_distribution<float>(range.min, range.max)(random_);
}

void ParticleEmitter::Emit(int count)
{
    // Particles over the limit are dropped, not postponed: with 190 alive and a limit of 200, a
    // burst of 60 adds 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        Spawn();
    if (count > 0 && gameObject()) {
        GetEngine().MarkFullRedraw(); // particles fly past the rectangle
        KeepAwake();
    }
}

void ParticleEmitter::Spawn()
{
    Particle p;
    // The spread is centred on the direction: 90 with a spread of 30 gives angles from 75 to 105
    // degrees.
    float angle = (direction + Pick({-spread / 2, spread / 2})) * kDegrees;
    float v = Pick(speed);
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    if (emitRadius > 0) {
        float a = Pick({0, 360}) * kDegrees;
        // The square root spreads births evenly over the disc; a plain random radius would crowd
        // them at the centre.
        float r = emitRadius * std::sqrt(Pick({0, 1}));
        p.position = {std::cos(a) * r, std::sin(a) * r};
    }
    // Draw divides age by lifetime, so it must stay above 0.
    p.lifetime = std::max(0.01f, Pick(lifetime));
    p.size = Pick(size);
    p.rotation = Pick(startRotation);
    p.rotationSpeed = Pick(rotationSpeed);
    p.color = randomColor ? Color::Lerp(color_, colorMax, Pick({0, 1})) : color_;
    if (simulationSpace == Space::World && gameObject()) {
        // World particles are converted once, at birth, and no longer follow the emitter when it
        // moves.
        Affine m = gameObject()->LocalToWorld();
        p.position = m.Apply(p.position);
        p.velocity = m.ApplyVector(p.velocity);
        p.size *= std::fabs(gameObject()->LossyScale().y);
    }
    particles_.push_back(p);
}

void ParticleEmitter::Simulate(float seconds)
{
    if (seconds <= 0)
        return;
    for (auto& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.rotationSpeed * seconds;
    }
    // Expired particles go before new ones are emitted, which frees their places under
    // maxParticles. New ones are not moved in this step, so they first show where they were born.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_) {
        float end = time_ + seconds;
        float until = loop ? end : std::min(end, duration);
        // The carry keeps the fraction of a particle between steps. At rate 10 and 0.016 s each
        // step adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12. Without it a low
        // rate would never emit.
        emitCarry_ += rate * std::max(0.0f, until - time_);
        int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        Emit(count);
        // Bursts due up to `end`, going round again each time a loop ends.
        float t = end;
        // Each turn handles one run of the duration. With duration 5, time 4.9 and a step of 0.3,
        // t is 5.2: bursts up to 5 go off, t becomes 0.2, and the list starts again with bursts up
        // to 0.2. A step longer than several loops fires each loop's bursts.
        while (true) {
            float horizon = duration > 0 ? std::min(t, duration) : t;
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= horizon)
                Emit(bursts[nextBurst_++].count);
            if (duration <= 0 || t < duration)
                break;
            if (!loop) {
                playing_ = false;
                break;
            }
            t -= duration;
            nextBurst_ = 0;
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0)
                Emit(bursts[nextBurst_++].count);
        }
        time_ = playing_ ? t : duration;
    }
    if (gameObject())
        GetEngine().MarkFullRedraw(); // particles fly past the rectangle
}

void ParticleEmitter::Update()
{
    const FrameTime& time = GetEngine().Time();
    Simulate(unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    KeepAwake();
}

void ParticleEmitter::Draw(DrawContext& context)
{
    if (particles_.empty())
        return;
    const Texture* texture = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    Rect uv{0, 0, 1, 1};
    // Turns the sprite's pixel rectangle into fractions of the texture: x 64 in a width of 256
    // gives 0.25. Without a usable texture the full 0 to 1 range stays.
    if (texture && texture->Width() > 0 && texture->Height() > 0)
        uv = {sprite->rect.x / texture->Width(), sprite->rect.y / texture->Height(),
              sprite->rect.width / texture->Width(), sprite->rect.height / texture->Height()};
    // World particles already hold world positions, so they need no transform here.
    Affine m = simulationSpace == Space::Local ? gameObject()->LocalToWorld() : Affine{};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const auto& p : particles_) {
        float t = Clamp01(p.age / p.lifetime);
        // Goes from the birth colour to that colour times endColor, so endColor tints and does not
        // replace.
        Color c = Color::Lerp(p.color, p.color * endColor, t);
        if (fadeOut)
            c.a *= 1 - t;
        if (c.a <= 0)
            continue;
        float half = p.size * Lerp(1, endSize, t) / 2;
        if (half <= 0)
            continue;
        float a = p.rotation * kDegrees;
        Vec2 ax{std::cos(a) * half, std::sin(a) * half};
        // ax turned by 90 degrees, so the quad stays square at any rotation.
        Vec2 ay{-ax.y, ax.x};
        Vec2 corners[4] = {p.position - ax - ay, p.position - ax + ay, p.position + ax + ay, p.position + ax - ay};
        Vec2 uvs[4] = {
            {uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
        // Indices count from this quad's first vertex; skipped particles add none. Its two
        // triangles share the diagonal from corner 0 to corner 2.
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i)
            vertices.push_back({m.Apply(corners[i]), c, uvs[i]});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    context.DrawMesh(texture, vertices, indices);
}

} // namespace engine
