/*
 * Checks two kinds of singleton: a plain class created on first use, even when several threads ask
 * at once, and a component that lives on a game object in the engine. The first counts
 * constructions to show that racing callers share one instance. The second looks at the object
 * tree, to tell finding an existing component from creating one, and at what follows its
 * destruction.
 */
#include "engine/core/Engine.h"
#include "framework/Helpers/SingletonBehaviour.h"
#include "framework/Helpers/SingletonClass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace engine;
using Corvane::Helpers::SingletonBehaviour;
using Corvane::Helpers::SingletonClass;

namespace {

// Atomic because the constructor may run on any of the racing threads.
std::atomic<int> madeCount{0};

class Navigator : public SingletonClass<Navigator> {
public:
    Navigator()
    {
        ++madeCount;
        // Slow to make, so racing first uses overlap.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST(SingletonClass, FirstUsesFromManyThreadsMakeOneInstance)
{
    // Drops any instance left from earlier, so the threads really race for the first use.
    Navigator::ResetInstance();
    madeCount = 0;
    // Sized before the threads start, so each writes its own element and no lock is needed.
    std::vector<Navigator*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &Navigator::Get(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(madeCount, 1);
    for (Navigator* n : seen)
        EXPECT_EQ(n, &Navigator::Get());
    Navigator::ResetInstance();
    EXPECT_FALSE(Navigator::HasInstance());
    EXPECT_NE(&Navigator::Get(), nullptr);
    EXPECT_EQ(madeCount, 2);
}

int teardowns = 0;

class ThemeLoader : public SingletonBehaviour<ThemeLoader> {
protected:
    void BaseDestroy() override { ++teardowns; }
};

class SingletonBehaviourTest : public ::testing::Test {
protected:
    void Frame()
    {
        engine.Step(1.0 / 60);
        engine.EndFrame();
    }
    Engine engine;
};

TEST_F(SingletonBehaviourTest, GetMakesARootObjectNamedAfterTheTypeAndKeepsIt)
{
    ThemeLoader* loader = ThemeLoader::Get();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->gameObject()->Name(), "ThemeLoader");
    EXPECT_EQ(loader->gameObject()->Parent(), nullptr);
    EXPECT_EQ(ThemeLoader::Get(), loader);
    EXPECT_EQ(engine.Roots().size(), 1u);
}

TEST_F(SingletonBehaviourTest, GetFindsOneAlreadyInTheTree)
{
    GameObject* screen = engine.CreateObject("Screen");
    auto* placed = engine.CreateObject("holder", screen)->AddComponent<ThemeLoader>();
    EXPECT_EQ(ThemeLoader::Get(), placed);
    // The only root is "Screen": the search reached the nested holder and added no object.
    EXPECT_EQ(engine.Roots().size(), 1u);
}

TEST_F(SingletonBehaviourTest, DestroyingItRunsBaseDestroyAndTheNextGetMakesAFreshOne)
{
    teardowns = 0;
    ThemeLoader* first = ThemeLoader::Get();
    engine.Destroy(first->gameObject());
    // Destroy takes effect with the frame, so the teardown is checked after it.
    Frame();
    EXPECT_EQ(teardowns, 1);
    EXPECT_FALSE(ThemeLoader::HasInstance());
    ThemeLoader* second = ThemeLoader::Get();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->gameObject()->IsDestroyed());
}

} // namespace
