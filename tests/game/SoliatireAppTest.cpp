/*
 * Checks three decisions the app makes from plain numbers: the frame rate for a display, the
 * length of a slow start read from stored text, and the table template for an orientation and
 * size. They are static calls, so no engine, fixture or call order is involved.
 */
#include "game/SoliatireApp.h"

#include <gtest/gtest.h>

#include <limits>

using Corvane::ScreenOrientations::CorvaneOrientation;

TEST(SoliatireApp, TheFrameRateIs120FromSixtyWholeHertzElse30)
{
    // The limit is exactly 60: 59.94 falls short and gets 30. Infinity and NaN also get 30,
    // although infinity is above 60.
    const struct {
        double hz;
        int target;
    } cases[] = {{59.94, 30},
                 {60.0, 120},
                 {60.5, 120},
                 {144.0, 120},
                 {30.0, 30},
                 {0.0, 30},
                 {std::numeric_limits<double>::infinity(), 30},
                 {std::numeric_limits<double>::quiet_NaN(), 30}};
    for (auto c : cases)
        EXPECT_EQ(SoliatireApp::TargetFrameRate(c.hz), c.target) << c.hz;
}

TEST(SoliatireApp, ASlowStartIsHeldToHalfAMinuteInAll)
{
    const struct {
        const char* stored;
        double seconds;
    } exact[] = {{"1", 1}, {"2.5", 2.5}, {"0", 0}, {"-3", 0}, {"nan", 0}, {"-inf", 0}, {"abc", 0}, {"", 0}};
    // Text that is no number, and numbers at or below zero, give no pause.
    for (auto c : exact)
        EXPECT_EQ(SoliatireApp::SlowStartSeconds(c.stored), c.seconds) << c.stored;
    // The cap is on the sum of the pauses, hence the product below; "1e999" is beyond a double's
    // range and must still give a bounded, positive pause.
    for (const char* huge : {"inf", "1e308", "1e999", "31"}) {
        double seconds = SoliatireApp::SlowStartSeconds(huge);
        EXPECT_GT(seconds, 0) << huge;
        EXPECT_LE(seconds * SoliatireApp::kSlowStartPauses, 30.0) << huge;
    }
}

TEST(SoliatireApp, TheTableScreenFollowsTheOrientationAndTheSideRatio)
{
    // 1024 by 768 is 1.33 and takes the 4:3 screen whichever side is given first, while 1.5 and
    // 1.78 take the wide one.
    EXPECT_EQ(SoliatireApp::TableTemplateFor(CorvaneOrientation::Portrait, 1024, 768), "Vertical/PlayScene");
    EXPECT_EQ(SoliatireApp::TableTemplateFor(CorvaneOrientation::Landscape, 1024, 768), "Horizontal_4_3/PlayScene");
    EXPECT_EQ(SoliatireApp::TableTemplateFor(CorvaneOrientation::Landscape, 768, 1024), "Horizontal_4_3/PlayScene");
    EXPECT_EQ(SoliatireApp::TableTemplateFor(CorvaneOrientation::Landscape, 1500, 1000), "Horizontal/PlayScene");
    EXPECT_EQ(SoliatireApp::TableTemplateFor(CorvaneOrientation::Landscape, 1920, 1080), "Horizontal/PlayScene");
}
