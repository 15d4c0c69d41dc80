// The game in a real window on a virtual display of 1280 x 1024 (Xvfb, no
// window manager), started until its first settled picture: where the window
// opens and what it leaves stored for the next start.
#include "GameRun.h"
#include "engine/app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// WindowPlacement. A failed comparison then prints the stored text form instead of raw bytes.
void PrintTo(const WindowPlacement& p, std::ostream* out) { *out << p.Format(); }
} // namespace engine

namespace {

using engine::WindowPlacement;

// Returns the exit code; the run's stderr goes to window-log.txt in its folder.
int RunInWindow(GameRun& run, const std::string& extraArgs)
{
    // The paths are in single quotes for the shell, while extraArgs is left bare so that "--size
    // 600x700" splits into two arguments. The -a lets xvfb-run pick a free display number.
    std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' '" SOLITAIRE_EXE "' --data-dir '" +
                          run.DataDir().string() + "' --screenshot '" + run.PathOf("window.png") +
                          "' --no-tutorial --ads-no-fill " + extraArgs + " >/dev/null 2>'" +
                          run.PathOf("window-log.txt") + "'";
    int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code; -1 stands for a command that did not exit
    // normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LogOf(const GameRun& run)
{
    std::ifstream in(run.PathOf("window-log.txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowPlacementScenario, TheWindowOpensWhereTheLastOneWasLeftOnADisplayPresentNow)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    // These strings must outlive the table of cases, which keeps only their c_str() pointers.
    const std::string frame = WindowPlacement{100, 50, 800, 600, false}.Format();
    const std::string full = WindowPlacement{100, 50, 800, 600, true}.Format();
    // The picture size and the placement left behind are separate because they differ in full
    // screen: the picture is 1280 x 1024, while the stored frame stays 800 x 600.
    struct Case {
        const char* what;
        const char* stored; // nullptr: nothing
        std::string args;
        int pictureWidth, pictureHeight;
        WindowPlacement left;
        bool ignoredLine;
    };
    // Centred positions follow from the display: (1280 - 540) / 2 = 370 and (1024 - 960) / 2 = 32
    // for the default size, 240 and 212 for 800 x 600. With --size the stored position 100, 50 is
    // kept.
    const Case cases[] = {
        {"first start: centred at the default size", nullptr, "", 540, 960, {370, 32, 540, 960, false}, false},
        {"a stored frame", frame.c_str(), "", 800, 600, {100, 50, 800, 600, false}, false},
        {"full screen keeps the frame to return to", full.c_str(), "", 1280, 1024, {100, 50, 800, 600, true}, false},
        {"--size wins over the stored size",
         frame.c_str(),
         "--size 600x700",
         600,
         700,
         {100, 50, 600, 700, false},
         false},
        {"a frame on a display since unplugged is centred",
         R"({"x": 3000, "y": 2000, "width": 800, "height": 600, "fullscreen": false})",
         "",
         800,
         600,
         {240, 212, 800, 600, false},
         false},
        {"a damaged value falls back to the default", "540x960 please", "", 540, 960, {370, 32, 540, 960, false}, true},
    };
    for (const Case& c : cases) {
        // A new data folder for each case, so no placement carries over from the one before.
        GameRun run;
        if (c.stored)
            run.SetPref(WindowPlacement::kPrefsKey, c.stored);
        ASSERT_EQ(RunInWindow(run, c.args), 0) << c.what << "\n" << LogOf(run);
        auto picture = run.Picture("window.png");
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->Width(), c.pictureWidth) << c.what;
        EXPECT_EQ(picture->Height(), c.pictureHeight) << c.what;
        auto left = run.Pref(WindowPlacement::kPrefsKey);
        ASSERT_TRUE(left) << c.what;
        EXPECT_EQ(WindowPlacement::Parse(*left), c.left) << c.what << ": " << *left;
        // Checked both ways: only the unreadable value may be reported. The frame on the missing
        // display is well formed, so it is moved without this line.
        bool said = LogOf(run).find("stored window placement ignored") != std::string::npos;
        EXPECT_EQ(said, c.ignoredLine) << c.what << "\n" << LogOf(run);
    }
}

} // namespace
