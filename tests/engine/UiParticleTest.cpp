/*
 * Checks how a ParticleEmitter emits, moves and retires particles under a controlled clock. The
 * fixture switches off automatic start and steady emission, so each test sets its bursts or rate
 * before calling Play. Time then advances through whole engine frames or directly through
 * Simulate.
 */
#include "engine/core/Engine.h"
#include "engine/ui/ParticleEmitter.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class UiParticleTest : public ::testing::Test {
protected:
    UiParticleTest()
    {
        GameObject* o = engine.CreateObject("confetti");
        o->SetPosition({100, 100});
        fx = o->AddComponent<ParticleEmitter>();
        // A fixed seed, equal lower and upper bounds for lifetime and speed, and no spread make
        // the results repeatable.
        fx->SetSeed(7);
        fx->playOnAwake = false;
        fx->rate = 0;
        fx->loop = false;
        fx->duration = 1;
        fx->lifetime = {0.5f, 0.5f};
        fx->speed = {100, 100};
        fx->spread = 0;
    }
    void Frames(int count, double dt = 0.1)
    {
        for (int i = 0; i < count; ++i) {
            engine.Step(dt);
            engine.EndFrame();
        }
    }

    Engine engine;
    ParticleEmitter* fx;
};

TEST_F(UiParticleTest, ABurstLivesItsLifetimeAndThenTheLoopSleeps)
{
    fx->bursts = {{0, 30}, {0.25f, 10}};
    fx->Play();
    EXPECT_EQ(fx->ParticleCount(), 30u) << "a burst at time 0 goes off at once";
    EXPECT_TRUE(fx->WantsUpdate());
    Frames(3); // 0.3 s
    EXPECT_EQ(fx->ParticleCount(), 40u);
    Frames(3); // 0.6 s: the first burst has died
    EXPECT_EQ(fx->ParticleCount(), 10u);
    // Reaches 1.6 s, past both the last particle's death and the duration of 1 s.
    Frames(10);
    EXPECT_EQ(fx->ParticleCount(), 0u);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->WantsUpdate());
}

TEST_F(UiParticleTest, ParticlesFlyAlongTheirDirectionAndFallByGravity)
{
    fx->direction = 0; // to the right
    fx->gravity = {0, -200};
    fx->bursts = {{0, 1}};
    fx->Play();
    fx->Simulate(0.2f);
    ASSERT_EQ(fx->ParticleCount(), 1u);
    const auto& p = fx->Particles().front();
    // Semi-implicit steps: velocity first, then position.
    EXPECT_NEAR(p.position.x, 20, 1e-3f);
    // One step of 0.2 s gives a velocity of -200 x 0.2 = -40 and a fall of 8. Two steps of 0.1 s
    // would give 2 + 4 = 6.
    EXPECT_NEAR(p.position.y, -40 * 0.2f, 1e-3f);
    EXPECT_NEAR(p.velocity.y, -40, 1e-3f);
}

TEST_F(UiParticleTest, RateEmitsOverTimeUpToTheCapAndALoopKeepsGoing)
{
    fx->rate = 100;
    fx->loop = true;
    fx->lifetime = {10, 10};
    fx->maxParticles = 50;
    fx->Play();
    fx->Simulate(0.25f);
    EXPECT_EQ(fx->ParticleCount(), 25u);
    // 2.25 s at 100 per second would make 225 particles; with a lifetime of 10 s none dies, so the
    // cap alone holds the count at 50.
    fx->Simulate(2.0f);
    EXPECT_EQ(fx->ParticleCount(), 50u);
    EXPECT_TRUE(fx->IsPlaying()) << "a looping emitter does not stop at its duration";
    fx->Stop(/*clear=*/true);
    EXPECT_EQ(fx->ParticleCount(), 0u);
    EXPECT_FALSE(fx->WantsUpdate());
}

TEST_F(UiParticleTest, UnscaledEmittersRunWhileTheGameIsPaused)
{
    fx->bursts = {{0, 5}};
    fx->lifetime = {0.3f, 0.3f};
    engine.SetTimeScale(0);
    fx->Play();
    Frames(5);
    EXPECT_EQ(fx->ParticleCount(), 5u) << "game time stands still";
    fx->unscaledTime = true;
    // These 0.5 s of unscaled time exceed the lifetime of 0.3 s.
    Frames(5);
    EXPECT_EQ(fx->ParticleCount(), 0u);
}

TEST_F(UiParticleTest, WorldSimulationLeavesParticlesBehindAMovingEmitter)
{
    fx->simulationSpace = ParticleEmitter::Space::World;
    fx->speed = {0, 0};
    fx->bursts = {{0, 1}};
    fx->Play();
    // The burst at time 0 went off inside Play, so the particle was born before this move.
    fx->gameObject()->SetPosition({300, 100});
    fx->Simulate(0.1f);
    EXPECT_EQ(fx->Particles().front().position, (Vec2{100, 100}));
}

} // namespace
