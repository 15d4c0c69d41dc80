/*
 * Recolours parts of the atlas and paints them at a chosen size. An entry is looked up by name,
 * copied into a new surface with its pixels multiplied by the tint, and then stretched onto the
 * target, either whole or as nine parts. The atlas itself is never changed, and the copy lives
 * only as long as the call that draws it.
 */
#include "SheetPen.h"

#include <algorithm>

namespace uiart {

// An unknown name gives the first entry, so the atlas must hold at least one. The reference is
// good only while the atlas's entries stay unchanged.
const AtlasEntry& Find(const Atlas& atlas, const std::string& name)
{
    for (const AtlasEntry& e : atlas.entries)
        if (e.name == name)
            return e;
    return atlas.entries.front();
}

SurfacePtr Tinted(const Atlas& atlas, const AtlasEntry& e, Tint tint)
{
    return Tinted(atlas.surface.get(), e.x, e.y, e.w, e.h, tint);
}

SurfacePtr Tinted(cairo_surface_t* picture, Tint tint)
{
    return Tinted(picture, 0, 0, cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture), tint);
}

SurfacePtr Tinted(cairo_surface_t* from, int x0, int y0, int w, int h, Tint tint)
{
    SurfacePtr s = NewSurface(w, h);
    cairo_surface_flush(from);
    const unsigned char* src = cairo_image_surface_get_data(from);
    const int srcStride = cairo_image_surface_get_stride(from);
    unsigned char* dst = cairo_image_surface_get_data(s.get());
    const int dstStride = cairo_image_surface_get_stride(s.get());
    // ARGB32 pixels lie in memory as blue, green, red, alpha on a little-endian machine, with
    // colour already multiplied by alpha, so the tint's alpha scales all four. Opaque white under
    // kGold becomes red 255, green 198, blue 64. Tint values must stay within 0 to 1 to fit a
    // byte.
    const double factor[4] = {tint.b * tint.a, tint.g * tint.a, tint.r * tint.a, tint.a};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                dst[y * dstStride + x * 4 + c] =
                    static_cast<unsigned char>(src[(y0 + y) * srcStride + (x0 + x) * 4 + c] * factor[c] + 0.5);
    cairo_surface_mark_dirty(s.get());
    return s;
}

namespace {

void Piece(cairo_t* cr, cairo_surface_t* s, double sx, double sy, double sw, double sh, double dx, double dy, double dw,
           double dh)
{
    // Parts of no size occur with a zero border or a small target, and would make the scale below
    // divide by zero or collapse.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    cairo_save(cr);
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_clip(cr);
    // Together these carry a source point p to d + (p - s) * dw / sw, and likewise down, so the
    // source corner lands on the target corner.
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, dw / sw, dh / sh);
    cairo_translate(cr, -sx, -sy);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace

void Scaled(cairo_t* cr, cairo_surface_t* s, double x, double y, double w, double h)
{
    Piece(cr, s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), x, y, w, h);
}

void NineSliced(cairo_t* cr, const Atlas& atlas, const std::string& name, Tint tint, double x, double y, double w,
                double h)
{
    const AtlasEntry& e = Find(atlas, name);
    SurfacePtr s = Tinted(atlas, e, tint);
    const double b = e.border;
    // Borders shrink together when the rectangle is smaller than they are.
    const double bx = std::min(b, w / 2), by = std::min(b, h / 2);
    // Cut positions in the source, matched one to one by those in the target. A 128 wide entry
    // with border 48 is cut at 0, 48, 80, 128; drawn 300 wide at x = 0 it lands on 0, 48, 252,
    // 300, so only the middle stretches.
    const double sx[4] = {0, b, e.w - b, static_cast<double>(e.w)};
    const double sy[4] = {0, b, e.h - b, static_cast<double>(e.h)};
    const double dx[4] = {x, x + bx, x + w - bx, x + w};
    const double dy[4] = {y, y + by, y + h - by, y + h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Piece(cr, s.get(), sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j], dx[i], dy[j], dx[i + 1] - dx[i],
                  dy[j + 1] - dy[j]);
}

void Sprite(cairo_t* cr, const Atlas& atlas, const std::string& name, Tint tint, double x, double y, double w, double h)
{
    SurfacePtr s = Tinted(atlas, Find(atlas, name), tint);
    Scaled(cr, s.get(), x, y, w, h);
}

// The position is the left end of the text's baseline, not its top corner.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size, Tint tint)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, tint.a);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

} // namespace uiart
