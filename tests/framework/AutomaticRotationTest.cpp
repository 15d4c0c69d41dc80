/*
 * Steps a small world by fixed amounts and compares the spinner's angle before and after, once
 * with game time stopped and once with a speed read from a JSON template.
 */
#include "framework/Extensions/AutomaticRotation.h"
#include "engine/core/Engine.h"
#include "engine/template/TemplateLoader.h"
#include "framework/RegisterFrameworkComponents.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

using namespace engine;
using Corvane::Extensions::AutomaticRotation;

namespace {

// Each frame is 0.05 seconds, so 10 frames make half a second and 2 frames a tenth.
void Frames(Engine& world, int count)
{
    for (int i = 0; i < count; ++i) {
        world.Step(0.05);
        world.EndFrame();
    }
}

TEST(AutomaticRotation, TurnsOnTheRealClockAlsoWhileTheGameIsPaused)
{
    Engine world;
    GameObject* spinner = world.CreateObject("spinner");
    spinner->AddComponent<AutomaticRotation>();
    world.SetTimeScale(0); // a popup covers the table
    Frames(world, 1);      // its first step starts it
    float before = spinner->LocalRotation();
    Frames(world, 10);
    EXPECT_NEAR(spinner->LocalRotation() - before, 50, 0.01); // 100 degrees a second for half a second
}

TEST(AutomaticRotation, TheTemplateSetsTheSpeed)
{
    // The template refers to the component by name, so the registration has to come before
    // InstantiateJson.
    Corvane::RegisterFrameworkComponents();
    Engine world;
    auto data = nlohmann::json::parse(R"({ "name": "loading",
        "components": [ { "component": "AutomaticRotation", "AngleAndSpeed": [0, 0, -360] } ] })");
    GameObject* spinner = world.Templates().InstantiateJson(data, "loading", nullptr);
    ASSERT_NE(spinner, nullptr);
    auto* rotation = spinner->GetComponent<AutomaticRotation>();
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->AngleAndSpeed.z, -360);
    Frames(world, 1);
    float before = spinner->LocalRotation();
    Frames(world, 2);
    // Two frames at -360 degrees a second turn -36. The angle may be reported wrapped, as 324;
    // then 324 + 36 = 360, which remainder folds to 0 just like -36 + 36.
    EXPECT_NEAR(std::remainder(spinner->LocalRotation() - before + 36, 360.0f), 0, 0.01); // -36 degrees
}

} // namespace
