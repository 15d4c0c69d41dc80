/*
 * Paints a pill-shaped track, a soft shadow and a white knob, in that order, onto a new surface
 * that the caller owns. The state changes only the track's colour and the knob's side.
 */
#include "Switches.h"

#include "CairoShapes.h"

#include <cairo.h>

#include <cmath>

namespace uiart {

SurfacePtr DrawSwitch(SwitchState state)
{
    const double inset = 2, trackH = kSwitchHeight - 2 * inset, radius = trackH / 2;
    const double knobR = radius - 5;
    // The knob shares its centre with the track's round end: with radius 36 that is x = 94 for On
    // and 38 for Off.
    const double knobX = state == SwitchState::On ? kSwitchWidth - inset - radius : inset + radius;
    const double knobY = kSwitchHeight / 2.0;

    SurfacePtr s = NewSurface(kSwitchWidth, kSwitchHeight);
    cairo_t* cr = cairo_create(s.get());
    contentart::RoundedRect(cr, inset, inset, kSwitchWidth - 2 * inset, trackH, radius);
    if (state == SwitchState::On)
        cairo_set_source_rgba(cr, 0.20, 0.76, 0.36, 1);
    else
        cairo_set_source_rgba(cr, 0.56, 0.56, 0.58, 0.85);
    cairo_fill(cr);

    // A soft shadow under the knob: stacked faint discs, widest first, a
    // little below the knob's centre.
    for (int i = 0; i < 6; ++i) {
        // Radii fall from 34 to 30 around a knob of 31, so the shadow fades outwards.
        cairo_arc(cr, knobX, knobY + 2, knobR + 3 - i * 0.8, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.05);
        cairo_fill(cr);
    }
    cairo_arc(cr, knobX, knobY, knobR, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);

    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

} // namespace uiart
