#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace cardart {
namespace {

// The distance between face-up cards of a tableau pile, in card units: at
// rest, and squeezed as far as the game ever does; and the waste fan's step.
constexpr double kFaceUpOffset = 73;
constexpr double kSqueezedOffset = 46;
constexpr double kFanOffset = 50;

void Cover(cairo_t* cr, cairo_surface_t* table, int width, int height)
{
    if (!table) {
        cairo_set_source_rgb(cr, 0.08, 0.39, 0.23);
        cairo_paint(cr);
        return;
    }
    const double w = cairo_image_surface_get_width(table);
    const double h = cairo_image_surface_get_height(table);
    const double k = std::max(width / w, height / h);
    cairo_save(cr);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, table, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void DrawPicture(cairo_t* cr, cairo_surface_t* picture, double cx, double cy, double scale)
{
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    cairo_save(cr);
    cairo_translate(cr, cx - w * scale / 2, cy - h * scale / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace

Surface MakeContactSheet(const FaceSet& faces, const ContactArt& art, double scale)
{
    const double cardW = kCardW * scale, cardH = kCardH * scale;
    const double gap = 12 * scale + 4;
    // 13 columns of faces by suit rows, then a row with the back and a pile.
    const double pileH = cardH + std::max(6 * kFaceUpOffset, 8 * kSqueezedOffset) * scale;
    const int width = static_cast<int>(std::ceil(gap + 13 * (cardW + gap)));
    const int height = static_cast<int>(std::ceil(gap + 4 * (cardH + gap) + pileH + gap));
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(s.get());
    Cover(cr, art.table, width, height);
    for (int index = 0; index < 52; ++index) {
        double cx = gap + (index % 13) * (cardW + gap) + cardW / 2;
        double cy = gap + (index / 13) * (cardH + gap) + cardH / 2;
        DrawFace(cr, faces, index, cx, cy, scale);
    }
    const double rowY = gap + 4 * (cardH + gap);
    if (art.back)
        DrawPicture(cr, art.back, gap + cardW / 2, rowY + cardH / 2, scale);
    // Face-up runs of a tableau pile, each card 73 units below the one before.
    const int piles[][7] = {{12, 24, 10, 48, 8, 33, 45}, {25, 11, 36, 22, 8 + 26, 20, 32}};
    for (int p = 0; p < 2; ++p) {
        double cx = gap + (2 + p) * (cardW + gap) + cardW / 2;
        double top = rowY + cardH / 2;
        for (int i = 0; i < 7; ++i)
            DrawFace(cr, faces, piles[p][i], cx, top + i * kFaceUpOffset * scale, scale);
    }
    // The narrowest strips the table shows: a squeezed pile and the waste's fan.
    const int squeezed[] = {38, 24, 10, 48, 34, 20, 6, 44, 30};
    for (int i = 0; i < 9; ++i)
        DrawFace(cr, faces, squeezed[i], gap + 9 * (cardW + gap) + cardW / 2,
                 rowY + cardH / 2 + i * kSqueezedOffset * scale, scale);
    const int fan[] = {9, 17, 51};
    for (int i = 0; i < 3; ++i)
        DrawFace(cr, faces, fan[i], gap + 10.5 * (cardW + gap) + cardW / 2 + i * kFanOffset * scale, rowY + cardH / 2,
                 scale);
    for (size_t m = 0; m < art.markers.size(); ++m)
        DrawPicture(cr, art.markers[m], gap + (5 + m) * (cardW + gap) + cardW / 2, rowY + cardH / 2, scale);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

Surface MakeThumbnail(const FaceSet& faces)
{
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCardW, kCardH));
    cairo_t* cr = cairo_create(s.get());
    const double scale = 0.74;
    struct Placed {
        int index;
        double dx, dy, degrees;
    };
    // Placed so that both rotated cards stay inside the tile.
    for (Placed p : {Placed{0, -9, -4, -8}, Placed{25, 9, 8, 6}}) {
        cairo_save(cr);
        cairo_translate(cr, kCardW / 2.0 + p.dx, kCardH / 2.0 + p.dy);
        cairo_rotate(cr, p.degrees * M_PI / 180);
        DrawFace(cr, faces, p.index, 0, 0, scale);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

} // namespace cardart
