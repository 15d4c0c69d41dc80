// Pictograms of the daily calendar.
#include "IconPen.h"
#include "UiIcons.h"

namespace uiart {
namespace {

// Tips placed so each chevron's weight sits in the middle of the square.
void ArrowLeft(cairo_t* cr) { Chevron(cr, 36, 48, Deg(180), 34); }
void ArrowRight(cairo_t* cr) { Chevron(cr, 60, 48, 0, 34); }

} // namespace

std::vector<Icon> CalendarIcons() { return {{"icon_arrow_left", ArrowLeft}, {"icon_arrow_right", ArrowRight}}; }

} // namespace uiart
