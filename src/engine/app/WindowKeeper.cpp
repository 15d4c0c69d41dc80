/*
 * Keeps one placement in step with the real window and the preference store. Opening fills it from
 * the stored text or a centred default, WindowChanged refreshes it from SDL, and SetFullscreen
 * switches the mode. Opening comes before the window exists; until Attach supplies one, nothing is
 * written to the store.
 */
#include "engine/app/WindowKeeper.h"

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"

#include <SDL.h>

namespace engine {
namespace {

std::vector<DisplayArea> UsableDisplayAreas()
{
    std::vector<DisplayArea> areas;
    int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        // A display that cannot be queried or has no usable area is left out, so the list may be
        // empty.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

} // namespace

WindowPlacement WindowKeeper::Opening(int width, int height, bool sizeGiven)
{
    auto displays = UsableDisplayAreas();
    WindowPlacement centred{0, 0, width, height, false};
    if (!displays.empty()) {
        // Centred in the first display's usable area: 540 wide on 1920 starting at 0 gives x =
        // 690.
        centred.x = displays.front().x + (displays.front().width - width) / 2;
        centred.y = displays.front().y + (displays.front().height - height) / 2;
    }
    placement_ = centred;
    auto text = prefs_.Get(WindowPlacement::kPrefsKey);
    if (!text)
        return placement_;
    std::string problem;
    auto stored = WindowPlacement::Parse(*text, &problem);
    if (!stored) {
        LogWarning("stored window placement ignored (", problem, "): the window opens at ", width, "x", height);
        return placement_;
    }
    if (sizeGiven) {
        // Replaced before the fitting, so a size from the command line is shrunk to the display as
        // well.
        stored->width = width;
        stored->height = height;
    }
    placement_ = WindowPlacement::FitDisplays(*stored, displays);
    return placement_;
}

std::uint32_t WindowKeeper::CreateFlags(const WindowPlacement& placement)
{
    return placement.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
}

void WindowKeeper::WindowChanged()
{
    if (!window_)
        return;
    Uint32 flags = SDL_GetWindowFlags(window_);
    // Starts from the last placement, so the windowed frame survives when only the full-screen
    // flag is updated.
    WindowPlacement now = placement_;
    now.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    // A maximised, minimised or full-screen window keeps the frame it will return to.
    if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
        SDL_GetWindowPosition(window_, &now.x, &now.y);
        SDL_GetWindowSize(window_, &now.width, &now.height);
    }
    placement_ = now;
    // Events that change nothing cause no write; with nothing stored yet the comparison differs
    // and the first placement is saved.
    if (prefs_.Get(WindowPlacement::kPrefsKey) != placement_.Format())
        Store();
}

void WindowKeeper::SetFullscreen(bool on)
{
    if (placement_.fullscreen == on)
        return;
    // On refusal the remembered state stays as it was, so it still matches the window.
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning("full screen ", on ? "on" : "off", " refused: ", SDL_GetError());
        return;
    }
    placement_.fullscreen = on;
    if (!window_)
        return; // headless: noted, never stored over a player's window
    // Not every video driver gives the frame back by itself.
    if (!on) {
        SDL_SetWindowSize(window_, placement_.width, placement_.height);
        SDL_SetWindowPosition(window_, placement_.x, placement_.y);
    }
    Store();
    prefs_.Flush();
}

void WindowKeeper::Store()
{
    if (!window_)
        return;
    // A frame outside the stored range (a tiny window) would only be refused at the next start.
    if (WindowPlacement::Parse(placement_.Format()))
        prefs_.Set(WindowPlacement::kPrefsKey, placement_.Format());
}

} // namespace engine
