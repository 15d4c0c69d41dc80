#pragma once
// The help pages' illustrations: small tables set with the game's own faces,
// back and pile markers, with arrows that show what the player does.
#include <cairo.h>

#include <memory>

namespace helpart {

constexpr int kPageW = 840, kPageH = 520;
constexpr int kPages = 6;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Page 0 a move, 1 a draw, 2 a recycle, 3 the foundations, 4 undo and hint,
// 5 the automatic finish.
Surface DrawPage(int page);

} // namespace helpart
