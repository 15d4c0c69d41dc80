/*
 * Covers fading of UI graphics and the countdown label. The fixture puts a picture on a panel and
 * a text with shadow and outline below it, and gives MySystemHelper a clock that stands still, so
 * time passes only through the frames a test steps. Fades are sampled just after the half and the
 * whole of their duration, the countdown between its one-second ticks.
 */
#include "framework/Extensions/UIExtension.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/Extensions/TimeSpanExrensions.h"
#include "framework/Helpers/MySystemHelper.h"

#include <gtest/gtest.h>

using namespace engine;
using Corvane::Extensions::TimeSpanExrensions;
using Corvane::Extensions::UIExtension;
using Corvane::Helpers::MySystemHelper;
using Corvane::Helpers::TimeSpan;

namespace {

class StillClock : public DeviceClock {
public:
    // The days are turned into hours, 10 are added, and the sum becomes ticks: 10:00 on 20 March
    // 2024. Local and UTC time return the same value, so there is no zone offset.
    int64_t local = (DeviceClock::DaysFromCivil(2024, 3, 20) * 24 + 10) * 3600 * kTicksPerSecond;
    int64_t LocalTicks() const override { return local; }
    int64_t UtcTicks() const override { return local; }
};

class UIExtensionTest : public ::testing::Test {
protected:
    UIExtensionTest()
    {
        services.clock = &clock;
        // MySystemHelper keeps static state, so it is reset only after this test's clock is in the
        // services.
        MySystemHelper::Reinitialize();
        MySystemHelper::RestServerTime();
        panel = engine.CreateObject("panel");
        panel->AddComponent<Image>();
        GameObject* title = engine.CreateObject("title", panel);
        text = title->AddComponent<Text>();
        shadow = title->AddComponent<Shadow>();
        outline = title->AddComponent<Outline>();
    }
    // The reset runs before the members are destroyed, while the clock still exists.
    ~UIExtensionTest() override { MySystemHelper::Reinitialize(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
        }
    }

    StillClock clock;
    Services services;
    ServicesScope scope{services};
    Engine engine;
    GameObject* panel;
    Text* text;
    Shadow* shadow;
    Outline* outline;
};

TEST_F(UIExtensionTest, ATextFadesOverTheDurationAndItsEffectsOverHalf)
{
    UIExtension::DOGraphicFade(text, 0.0f, 1.0f, 0.4f);
    EXPECT_FLOAT_EQ(text->Alpha(), 0);
    EXPECT_FLOAT_EQ(shadow->EffectColor().a, 0);
    EXPECT_FLOAT_EQ(outline->EffectColor().a, 0);
    // Thirteen frames are 0.217 s, just past half of the 0.4 s fade. The twelve that follow make
    // 0.417 s, just past its end.
    Frames(13); // past 0.2 s
    EXPECT_FLOAT_EQ(shadow->EffectColor().a, 1);
    EXPECT_FLOAT_EQ(outline->EffectColor().a, 1);
    EXPECT_LT(text->Alpha(), 1);
    Frames(12);
    EXPECT_FLOAT_EQ(text->Alpha(), 1);
}

TEST_F(UIExtensionTest, AnObjectFadesItsPicturesOverTheDurationAndItsTextsOverHalf)
{
    auto* image = panel->GetComponent<Image>();
    text->SetAlpha(0.8f);
    // Without a start value nothing jumps: the picture begins at 1 and the text at 0.8. The
    // overload with a start value, used further down, sets both to 0.5 at once.
    UIExtension::DOGraphicFade(panel, 0.0f, 0.4f); // from the current values
    EXPECT_FLOAT_EQ(image->Alpha(), 1);
    EXPECT_FLOAT_EQ(text->Alpha(), 0.8f);
    Frames(13);
    EXPECT_FLOAT_EQ(text->Alpha(), 0);
    EXPECT_GT(image->Alpha(), 0);
    Frames(12);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);

    UIExtension::DOGraphicFade(panel, 0.5f, 1.0f, 0.4f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(text->Alpha(), 0.5f);
    Frames(25);
    EXPECT_FLOAT_EQ(image->Alpha(), 1);
    EXPECT_FLOAT_EQ(text->Alpha(), 1);
}

TEST_F(UIExtensionTest, TheCountdownLabelTicksEverySecondAndEndsOnZero)
{
    // The extra half second keeps each reading away from a whole-second edge: 3.5 s left reads
    // 00:03, and 2.5 s after the first tick reads 00:02.
    int64_t limit = MySystemHelper::Now() + 3 * kTicksPerSecond + kTicksPerSecond / 2;
    int ended = 0;
    UIExtension::UpdateRemainLabel(text, limit, TimeSpanExrensions::ToShortString, [&] { ++ended; });
    EXPECT_EQ(text->GetText(), "00:03");
    engine.SetTimeScale(0); // counts on real time
    Frames(61);
    EXPECT_EQ(text->GetText(), "00:02");
    Frames(120);
    // About 0.5 s is left here, which already reads 00:00. The end callback waits for the next
    // tick, when the limit has passed, and then runs a single time.
    EXPECT_EQ(text->GetText(), "00:00");
    EXPECT_EQ(ended, 0);
    Frames(60);
    EXPECT_EQ(text->GetText(), "00:00");
    EXPECT_EQ(ended, 1);
    Frames(120);
    EXPECT_EQ(ended, 1);
}

TEST_F(UIExtensionTest, TheCountdownStopsWithItsLabel)
{
    int ended = 0;
    // A null formatter still gives the short form, here 00:01.
    UIExtension::UpdateRemainLabel(text, MySystemHelper::Now() + kTicksPerSecond, nullptr, [&] { ++ended; });
    EXPECT_EQ(text->GetText(), "00:01");
    engine.Destroy(text->gameObject());
    // Three seconds go well past the limit, so a countdown that had outlived its label would have
    // called back.
    Frames(180);
    EXPECT_EQ(ended, 0);
    // A null label starts nothing: the returned handle is not running and the callback is not
    // used.
    EXPECT_FALSE(UIExtension::UpdateRemainLabel(nullptr, 0, nullptr, [&] { ++ended; }).IsRunning());
    EXPECT_EQ(ended, 0);
}

} // namespace
