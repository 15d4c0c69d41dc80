/*
 * Checks how a window's frame and full-screen state pass between the preferences and a real SDL
 * window. A keeper is first asked where to open, the window is created from that answer and
 * attached, and WindowChanged then reads the window and stores its frame. The fixture holds the
 * in-memory store, the window and the captured log lines, so a second keeper on the same store
 * stands for the next start of the program.
 */
#include "engine/app/WindowKeeper.h"
#include "doubles/MemoryPrefsStore.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to be declared in the namespace of
// WindowPlacement, before the comparisons that print one.
void PrintTo(const WindowPlacement& p, std::ostream* out); // WindowPlacementTest.cpp
} // namespace engine

namespace {

using engine::WindowKeeper;
using engine::WindowPlacement;

// A real window of SDL's offscreen driver, whose one display is its default mode.
class WindowKeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Rect bounds{};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &bounds), 0) << SDL_GetError();
        // Expected frames are written relative to this area, so the tests do not depend on where
        // the display begins or how large it is.
        display = {bounds.x, bounds.y, bounds.w, bounds.h};
        engine::SetLogToStderr(false);
        // The listener captures this fixture, so TearDown has to remove it before the object goes
        // away.
        listener = engine::AddLogListener([this](engine::LogKind, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override
    {
        // The window is still null in tests that open none. The keeper is a local of the test body
        // and already gone, so it does not outlive its window.
        if (window)
            SDL_DestroyWindow(window);
        engine::RemoveLogListener(listener);
        engine::SetLogToStderr(true);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    WindowPlacement Open(WindowKeeper& keeper, int width, int height, bool sizeGiven)
    {
        WindowPlacement at = keeper.Opening(width, height, sizeGiven);
        window = SDL_CreateWindow("test", at.x, at.y, at.width, at.height,
                                  SDL_WINDOW_RESIZABLE | WindowKeeper::CreateFlags(at));
        // An ASSERT returns without a value and would not compile in a function that returns one,
        // hence EXPECT.
        EXPECT_NE(window, nullptr) << SDL_GetError();
        keeper.Attach(window);
        return at;
    }

    // Gives nullopt both when the key is missing and when its text does not parse.
    std::optional<WindowPlacement> Stored() const
    {
        auto text = prefs.Get(WindowPlacement::kPrefsKey);
        return text ? WindowPlacement::Parse(*text) : std::nullopt;
    }

    engine::MemoryPrefsStore prefs;
    engine::DisplayArea display;
    SDL_Window* window = nullptr;
    std::vector<std::string> log;
    int listener = 0;
};

TEST_F(WindowKeeperTest, TheWindowOpensAtItsStoredFrameUnlessTheCommandLineGivesASize)
{
    const WindowPlacement stored{display.x + 30, display.y + 20, 400, 300, false};
    struct Case {
        const char* what;
        bool sizeGiven;
        WindowPlacement expected;
    };
    const Case cases[] = {
        {"stored frame", false, stored},
        {"--size wins, the place stays", true, {stored.x, stored.y, 500, 600, false}},
    };
    for (const Case& c : cases) {
        // The size passed below, 500x600, differs from the stored 400x300, so the result shows
        // which of the two was taken.
        prefs.Set(WindowPlacement::kPrefsKey, stored.Format());
        WindowKeeper keeper(prefs);
        EXPECT_EQ(keeper.Opening(500, 600, c.sizeGiven), c.expected) << c.what;
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowKeeperTest, AnUnusableStoredValueFallsBackToTheCentredDefaultWithOneLogLine)
{
    // The spare room is halved on each axis: on a display 1024 wide, x would be (1024 - 300) / 2 =
    // 362 from its left edge.
    const WindowPlacement centred{display.x + (display.width - 300) / 2, display.y + (display.height - 200) / 2, 300,
                                  200, false};
    // The second value is well-formed JSON with all its fields, but 5x5 is below the smallest size
    // a placement accepts.
    for (const char* bad : {"garbage", R"({"x": 0, "y": 0, "width": 5, "height": 5, "fullscreen": false})"}) {
        log.clear();
        prefs.Set(WindowPlacement::kPrefsKey, bad);
        WindowKeeper keeper(prefs);
        EXPECT_EQ(keeper.Opening(300, 200, false), centred) << bad;
        // Has to be an ASSERT, because the next line reads log[0].
        ASSERT_EQ(log.size(), 1u) << bad;
        EXPECT_NE(log[0].find("stored window placement ignored"), std::string::npos) << log[0];
    }
    prefs.DeleteKey(WindowPlacement::kPrefsKey);
    WindowKeeper fresh(prefs);
    EXPECT_EQ(fresh.Opening(300, 200, false), centred) << "nothing stored";
}

TEST_F(WindowKeeperTest, MovesAndResizesAreStoredAndFullScreenKeepsTheFrameToReturnTo)
{
    WindowKeeper keeper(prefs);
    Open(keeper, 300, 200, false);
    SDL_SetWindowPosition(window, display.x + 10, display.y + 15);
    SDL_SetWindowSize(window, 320, 240);
    keeper.WindowChanged();
    const WindowPlacement frame{display.x + 10, display.y + 15, 320, 240, false};
    EXPECT_EQ(Stored(), frame);

    keeper.SetFullscreen(true);
    EXPECT_TRUE(keeper.IsFullscreen());
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    // The window now reports the size of the whole display. Storing that would lose the frame to
    // return to, so just the fullscreen flag may differ from before.
    keeper.WindowChanged(); // the desktop's resize to the whole display
    WindowPlacement full = frame;
    full.fullscreen = true;
    EXPECT_EQ(Stored(), full);
    // The test has asked for no flush itself, so a value found here was written by SetFullscreen
    // or WindowChanged.
    auto flushed = prefs.FlushedValues().find(WindowPlacement::kPrefsKey);
    ASSERT_NE(flushed, prefs.FlushedValues().end()) << "a full-screen change is written at once";
    EXPECT_EQ(flushed->second, full.Format());

    keeper.SetFullscreen(false);
    keeper.WindowChanged();
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(Stored(), frame);

    prefs.Set(WindowPlacement::kPrefsKey, full.Format());
    WindowKeeper next(prefs);
    // Full screen is asked for when the window is created, so it need not appear at its normal
    // size first.
    EXPECT_EQ(WindowKeeper::CreateFlags(next.Opening(300, 200, false)), Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
}

// Opening is called but no window is attached, so there is no frame to store. The flag still has
// to read back as set.
TEST_F(WindowKeeperTest, WithoutAWindowFullScreenIsNotedButNeverStored)
{
    WindowKeeper keeper(prefs);
    keeper.Opening(300, 200, false);
    keeper.SetFullscreen(true);
    EXPECT_TRUE(keeper.IsFullscreen());
    keeper.WindowChanged();
    EXPECT_FALSE(prefs.HasKey(WindowPlacement::kPrefsKey));
}

} // namespace
