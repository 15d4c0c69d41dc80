#pragma once
// Where the window stood when the player last left it: its windowed frame in
// window points and whether it was full screen. Kept as a small JSON text in
// the preference store and checked against the displays present at start.
//
//   auto stored = engine::WindowPlacement::Parse(prefs.Get(kPrefsKey).value_or(""));
//   if (stored) placement = engine::WindowPlacement::FitDisplays(*stored, usableDisplayAreas);
//   ... on a move, a resize or a full-screen change: prefs.Set(kPrefsKey, placement.Format());
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A display's usable area in window points, y down, as the desktop reports it.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const DisplayArea&) const = default;
};

struct WindowPlacement {
    static constexpr const char* kPrefsKey = "_engine_window";
    // Smaller frames are not a window a player made; larger ones no display shows.
    static constexpr int kMinSide = 120;
    static constexpr int kMaxSide = 16384;
    // Frames are believed only this far from the origin (a desktop of many displays).
    static constexpr int kMaxOffset = 65536;

    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;

    std::string Format() const;
    // Nullopt for anything but a whole, in-range placement (`problem` says why).
    static std::optional<WindowPlacement> Parse(std::string_view text, std::string* problem = nullptr);
    // The frame shrunk to the display it stands most on and moved fully onto
    // it; a frame on no display (one since unplugged) is centred on the first.
    // With no display known the frame is kept.
    static WindowPlacement FitDisplays(WindowPlacement placement, const std::vector<DisplayArea>& displays);
};

} // namespace engine
