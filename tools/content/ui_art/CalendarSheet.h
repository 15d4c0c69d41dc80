#pragma once
// The contact sheet's calendar: a month of day cells in every state, the
// medals, crowns, progress bar and spinner, on the cream panel and on the
// table's green.
#include "UiAtlas.h"

#include <cairo.h>

namespace uiart {

void DrawCalendarSheet(cairo_t* cr, const Atlas& atlas, double x, double y, double width);

} // namespace uiart
