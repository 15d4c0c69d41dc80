#pragma once
// What the contact sheet draws with: atlas entries tinted as the interface's
// image colour does, whole or nine-sliced, and labels.
#include "UiAtlas.h"

#include <cairo.h>

#include <string>

namespace uiart {

struct Tint {
    double r, g, b, a;
};

constexpr Tint kWhite{1, 1, 1, 1};
constexpr Tint kGold{1.0, 0.776, 0.251, 1};
constexpr Tint kFelt{0.106, 0.369, 0.227, 1};
constexpr Tint kCream{0.969, 0.949, 0.902, 1};
constexpr Tint kGreen{0.122, 0.431, 0.278, 1};

const AtlasEntry& Find(const Atlas& atlas, const std::string& name);
// Pixels multiplied by the tint: a rectangle of a surface, an atlas entry,
// or a whole picture.
SurfacePtr Tinted(cairo_surface_t* from, int x0, int y0, int w, int h, Tint tint);
SurfacePtr Tinted(const Atlas& atlas, const AtlasEntry& e, Tint tint);
SurfacePtr Tinted(cairo_surface_t* picture, Tint tint);
void Scaled(cairo_t* cr, cairo_surface_t* s, double x, double y, double w, double h);
// Draws the shape stretched to w x h, its corners kept, the way the
// interface draws a bordered sprite.
void NineSliced(cairo_t* cr, const Atlas& atlas, const std::string& name, Tint tint, double x, double y, double w,
                double h);
void Sprite(cairo_t* cr, const Atlas& atlas, const std::string& name, Tint tint, double x, double y, double w,
            double h);
void Label(cairo_t* cr, const std::string& text, double x, double y, double size, Tint tint = {1, 1, 1, 0.8});

} // namespace uiart
