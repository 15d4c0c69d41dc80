#pragma once
// The atlas's white shapes, each drawn into its own entry's rectangle.
#include "UiAtlas.h"

#include <cairo.h>

namespace uiart {

enum class Outline { Filled, Stroked };

void DrawPanel(cairo_t* cr, const AtlasEntry& e, double radius, Outline outline);
void DrawButton(cairo_t* cr, const AtlasEntry& e, double radius);
void DrawGlow(cairo_t* cr, const AtlasEntry& e);
void DrawCircle(cairo_t* cr, const AtlasEntry& e);
void DrawSquare(cairo_t* cr, const AtlasEntry& e);
// A band whose top corners only are round, so it sits flush on what is below.
void DrawHeader(cairo_t* cr, const AtlasEntry& e, double radius);
// A rosette with two ribbon tails; the greys give it depth once tinted.
void DrawBadge(cairo_t* cr, const AtlasEntry& e);

} // namespace uiart
