/*
 * Checks WindowPlacement as plain data, without a window: text made by Format must parse back
 * equal, malformed or out-of-range text must be refused with a reason, and FitDisplays must bring
 * a frame onto one of the given displays. The tests share no state and can run in any order.
 */
#include "engine/app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace engine {
// The one definition of this printer; WindowKeeperTest.cpp just declares it, so the two have to be
// linked into the same program.
void PrintTo(const WindowPlacement& p, std::ostream* out) { *out << p.Format(); }
} // namespace engine

namespace {

using engine::DisplayArea;
using engine::WindowPlacement;

TEST(WindowPlacement, AFormattedPlacementReadsBackTheSame)
{
    // Covers a display left of the main one, a negative y, and both ends of the size range, 120
    // and 16384.
    for (WindowPlacement p : {WindowPlacement{10, 20, 540, 960, false}, WindowPlacement{-1920, 0, 800, 600, true},
                              WindowPlacement{0, -30, 120, 16384, false}}) {
        auto back = WindowPlacement::Parse(p.Format());
        ASSERT_TRUE(back) << p.Format();
        EXPECT_EQ(*back, p) << p.Format();
    }
}

TEST(WindowPlacement, AnythingButAWholeInRangePlacementIsRefusedWithAReason)
{
    // 119 and 16385 lie one outside the size range. 4294967836 is 2^32 + 540 and would pass as 540
    // if it were cut to 32 bits before the range check.
    const char* bad[] = {
        "",
        "540x960",
        "[1, 2, 3, 4]",
        R"({"x": 0, "y": 0, "width": 540, "height": 960})",
        R"({"x": 0, "y": 0, "width": 540, "height": 960, "fullscreen": 1})",
        R"({"x": 0, "y": 0, "width": 540.5, "height": 960, "fullscreen": false})",
        R"({"x": 0, "y": 0, "width": "540", "height": 960, "fullscreen": false})",
        R"({"x": 0, "y": 0, "width": 119, "height": 960, "fullscreen": false})",
        R"({"x": 0, "y": 0, "width": 540, "height": 16385, "fullscreen": false})",
        R"({"x": 65537, "y": 0, "width": 540, "height": 960, "fullscreen": false})",
        R"({"x": 0, "y": -65537, "width": 540, "height": 960, "fullscreen": false})",
        R"({"x": 0, "y": 0, "width": 4294967836, "height": 960, "fullscreen": false})",
    };
    for (const char* text : bad) {
        std::string problem;
        EXPECT_FALSE(WindowPlacement::Parse(text, &problem)) << text;
        EXPECT_FALSE(problem.empty()) << text;
    }
}

TEST(WindowPlacement, AFrameIsKeptOnTheDisplayItStandsMostOn)
{
    // The displays stand side by side and differ in height. A frame at x 1800, 800 wide, has 120
    // units on the first and 680 on the second, so it moves to x 1920. One ending at 500 + 960 =
    // 1460 is raised to 1050 - 960 = 90. A frame touching neither is centred on the first: (1920 -
    // 540) / 2 = 690 and (1050 - 960) / 2 = 45.
    const std::vector<DisplayArea> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlacement stored;
        WindowPlacement expected;
    };
    const Case cases[] = {
        {"inside the first", {100, 50, 540, 960, false}, {100, 50, 540, 960, false}},
        {"inside the second", {2000, 10, 800, 600, true}, {2000, 10, 800, 600, true}},
        {"over the first's bottom edge", {100, 500, 540, 960, false}, {100, 90, 540, 960, false}},
        {"mostly on the second", {1800, 100, 800, 600, false}, {1920, 100, 800, 600, false}},
        {"taller than the second", {2000, 0, 600, 1400, false}, {2000, 0, 600, 1024, false}},
        {"larger than every display", {0, 0, 4000, 3000, false}, {0, 0, 1920, 1050, false}},
        {"on a display since unplugged", {3500, 200, 540, 960, false}, {690, 45, 540, 960, false}},
        {"above every display", {100, -2000, 540, 960, true}, {690, 45, 540, 960, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::FitDisplays(c.stored, two), c.expected) << c.what;
    WindowPlacement far{5000, 5000, 540, 960, false};
    EXPECT_EQ(WindowPlacement::FitDisplays(far, {}), far) << "no display known: kept";
}

} // namespace
