#pragma once
// The daily calendar's white shapes, each drawn into its own entry's rectangle.
#include "UiAtlas.h"

#include <cairo.h>

namespace uiart {

constexpr double kCellRadius = 20;

// A five-pointed star whose facets catch a light from the upper left.
void DrawMedalStar(cairo_t* cr, const AtlasEntry& e);
void DrawCell(cairo_t* cr, const AtlasEntry& e);
// A ring whose outer edge is the cell's edge, so it sits exactly on one.
void DrawCellRing(cairo_t* cr, const AtlasEntry& e);
// Eight dots, each stronger than the one before it clockwise.
void DrawSpinner(cairo_t* cr, const AtlasEntry& e);
void DrawBarTrack(cairo_t* cr, const AtlasEntry& e);
void DrawBarFill(cairo_t* cr, const AtlasEntry& e);

} // namespace uiart
