#pragma once
// Pictures for looking at the art: every face and the back in a grid, two
// tableau piles fanned by the table's face-up offset, and the table's
// markers, on the table background, at a given scale.
#include "FaceSet.h"

#include <vector>

namespace cardart {

struct ContactArt {
    cairo_surface_t* back = nullptr;       // none: no back is drawn
    cairo_surface_t* table = nullptr;      // the background, drawn to cover; none: plain felt green
    std::vector<cairo_surface_t*> markers; // drawn in a row at their own size
};

// `scale` pixels per card unit (1: the game at 1080 pixels wide; 0.5: cards
// 75 pixels wide, a small phone).
Surface MakeContactSheet(const FaceSet& faces, const ContactArt& art, double scale);

// Two cards fanned, for the theme picker's tile.
Surface MakeThumbnail(const FaceSet& faces);

} // namespace cardart
