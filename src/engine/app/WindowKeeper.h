#pragma once
// Remembers the window's frame and full-screen state across runs, in the
// preference store, and opens the next window where the last one was left.
//
//   engine::WindowKeeper keeper(prefs);
//   auto at = keeper.Opening(540, 960, commandLine.sizeGiven);
//   window = SDL_CreateWindow(title, at.x, at.y, at.width, at.height, flags | keeper.CreateFlags(at));
//   keeper.Attach(window);
//   ... on every SDL_WINDOWEVENT: keeper.WindowChanged();
#include "engine/app/WindowPlacement.h"

#include <cstdint>
#include <optional>

struct SDL_Window;

namespace engine {

class PrefsStore;

class WindowKeeper {
public:
    explicit WindowKeeper(PrefsStore& prefs) : prefs_(prefs) {}

    // The stored frame fitted to the displays now present, else the given
    // size centred; a size given on the command line wins over the stored
    // one. A stored value that cannot be used is dropped with one log line.
    WindowPlacement Opening(int width, int height, bool sizeGiven);
    // SDL_WINDOW_FULLSCREEN_DESKTOP when the placement is full screen.
    static std::uint32_t CreateFlags(const WindowPlacement& placement);
    void Attach(SDL_Window* window) { window_ = window; }

    // After a move, resize, maximise or a full-screen change by the desktop.
    void WindowChanged();
    // Full screen at the desktop's resolution; leaving it restores the frame.
    // Without a window (headless) the state is only noted.
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return placement_.fullscreen; }
    const WindowPlacement& Placement() const { return placement_; }

private:
    void Store();

    PrefsStore& prefs_;
    SDL_Window* window_ = nullptr;
    WindowPlacement placement_;
};

} // namespace engine
