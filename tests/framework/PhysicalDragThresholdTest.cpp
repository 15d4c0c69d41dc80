/*
 * Checks how a drag length in centimetres becomes the engine's threshold in pixels. The conversion
 * is tested alone first, then through the component, which reads the device's dots per inch when
 * it starts and writes the result to the engine's input. That start happens in the first frame, so
 * tests read the threshold after running one.
 */
#include "framework/Inputs/PhysicalDragThreshold.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "engine/template/TemplateLoader.h"
#include "framework/RegisterFrameworkComponents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace engine;
using Corvane::Inputs::PhysicalDragThreshold;

namespace {

class PhysicalDragThresholdTest : public ::testing::Test {
protected:
    PhysicalDragThresholdTest() { services.device = &device; }

    void Frame()
    {
        engine.Step(1.0 / 60);
        engine.EndFrame();
    }

    DesktopDeviceServices device;
    Services services;
    ServicesScope scope{services};
    Engine engine;
};

TEST(PhysicalDragThreshold, PixelsAreTheLengthTimesDotsPerInchCutToAWholeNumber)
{
    struct Case {
        float cm, dpi;
        int pixels;
    };
    // Length / 2.54 * dots per inch, with the fraction cut off: 0.5 cm at 320 is 62.99 and gives
    // 62, not 63. A density of zero gives zero pixels.
    for (Case c : {Case{0.5f, 320, 62}, Case{0.5f, 160, 31}, Case{0.5f, 480, 94}, Case{0.5f, 640, 125},
                   Case{1.0f, 254, 100}, Case{0.5f, 0, 0}})
        EXPECT_EQ(PhysicalDragThreshold::ThresholdPixels(c.cm, c.dpi), c.pixels) << c.cm << " cm at " << c.dpi;
}

TEST_F(PhysicalDragThresholdTest, OnA320DpiScreenADragStartsAfter62Pixels)
{
    device.SetDpi(320);
    engine.CreateObject("EventSystem")->AddComponent<PhysicalDragThreshold>();
    EXPECT_EQ(engine.Input().dragThreshold, 10); // not before the component starts
    Frame();
    EXPECT_EQ(engine.Input().dragThreshold, 62);
}

TEST_F(PhysicalDragThresholdTest, TheTemplateMaySetTheLength)
{
    Corvane::RegisterFrameworkComponents();
    device.SetDpi(320);
    auto data = nlohmann::json::parse(R"({ "name": "EventSystem",
        "components": [ { "component": "PhysicalDragThreshold", "dragThresholdCM": 1.0 } ] })");
    ASSERT_NE(engine.Templates().InstantiateJson(data, "EventSystem", nullptr), nullptr);
    // The template's 1.0 cm must be in place before this frame starts the component: 320 / 2.54 is
    // 125.98, cut to 125.
    Frame();
    EXPECT_EQ(engine.Input().dragThreshold, 125);
}

TEST_F(PhysicalDragThresholdTest, WithoutADeviceTheEngineThresholdStays)
{
    // Without a device there is no density to compute from. The engine's 10 must stay and not be
    // replaced by a zero, which would turn the slightest movement into a drag.
    services.device = nullptr;
    engine.CreateObject("EventSystem")->AddComponent<PhysicalDragThreshold>();
    Frame();
    EXPECT_EQ(engine.Input().dragThreshold, 10);
}

} // namespace
