#pragma once
// One painter per kind of scene, each filling a square of `size` pixels.
#include "Brush.h"

namespace monthlyart {

void PaintLandscape(cairo_t* cr, double size, const Season& season, Rng& rng, unsigned seed);
void PaintHarbour(cairo_t* cr, double size, const Season& season, Rng& rng, unsigned seed);
void PaintStillLife(cairo_t* cr, double size, const Season& season, Rng& rng);
void PaintQuilt(cairo_t* cr, double size, const Season& season, Rng& rng);

} // namespace monthlyart
