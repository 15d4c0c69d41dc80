#include "TableArt.h"

#include "Painter.h"

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cardart {
namespace {

Surface NewSurface(int w, int h) { return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)); }

// Hash noise, so the felt has grain without a random seed.
double Grain(int x, int y)
{
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + 0x9e3779b9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points)
{
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -M_PI / 2 + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

} // namespace

Surface MakeCardBack()
{
    const double w = kCardW, h = kCardH;
    Surface s = NewSurface(kCardW, kCardH);
    cairo_t* cr = cairo_create(s.get());
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 10.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    SetRgb(cr, kBorderGrey);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    const double inset = 7;
    RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 6);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, inset, 0, h - inset);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.13, 0.34, 0.66);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.07, 0.20, 0.45);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);

    // A fine lattice of diamonds, clipped to the blue panel.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0.55, 0.72, 1.0, 0.28);
    cairo_set_line_width(cr, 1.2);
    for (double d = -h; d < w + h; d += 13) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h * 0.7, h);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - h * 0.7, h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);

    RoundedRect(cr, inset + 4.5, inset + 4.5, w - 2 * inset - 9, h - 2 * inset - 9, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.65);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // The medallion.
    const double cx = w / 2, cy = h / 2;
    cairo_arc(cr, cx, cy, 31, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.08, 0.21, 0.47);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 26, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Star(cr, cx, cy, 22, 6, 8);
    SetRgb(cr, kGold);
    cairo_fill(cr);
    Star(cr, cx, cy, 13, 4, 4);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

Surface MakeTableBackground()
{
    constexpr int w = 1080, h = 1920;
    Surface s = NewSurface(w, h);
    cairo_t* cr = cairo_create(s.get());
    cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.5, h * 0.40, w * 0.08, w * 0.5, h * 0.5, h * 0.72);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.13, 0.50, 0.31);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.08, 0.39, 0.23);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.03, 0.21, 0.12);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());

    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = data + y * stride + x * 4;
            // Fine grain plus a faint diagonal weave, like felt.
            double n = (Grain(x, y) - 0.5) * 9 + std::sin((x + y) * 0.9) * 1.2;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>(std::clamp(p[c] + n, 0.0, 255.0));
        }
    cairo_surface_mark_dirty(s.get());
    return s;
}

Surface Reduced(cairo_surface_t* source, int factor)
{
    const int w = cairo_image_surface_get_width(source);
    const int h = cairo_image_surface_get_height(source);
    const int rw = w / factor, rh = h / factor;
    Surface s = NewSurface(rw, rh);
    cairo_surface_flush(source);
    const unsigned char* from = cairo_image_surface_get_data(source);
    const int fromStride = cairo_image_surface_get_stride(source);
    unsigned char* to = cairo_image_surface_get_data(s.get());
    const int toStride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += from[(y * factor + dy) * fromStride + (x * factor + dx) * 4 + c];
                to[y * toStride + x * 4 + c] = static_cast<unsigned char>((sum + factor * factor / 2) / (factor * factor));
            }
    cairo_surface_mark_dirty(s.get());
    return s;
}

Surface MakeEmptyPlace(const char* letter)
{
    const double w = kCardW, h = kCardH;
    Surface s = NewSurface(kCardW, kCardH);
    cairo_t* cr = cairo_create(s.get());
    RoundedRect(cr, 2, 2, w - 4, h - 4, 10.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    UseFont(cr, "DejaVu Sans", CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 80);
    cairo_text_extents_t e;
    cairo_text_extents(cr, letter, &e);
    cairo_move_to(cr, w / 2 - (e.x_bearing + e.width / 2), h / 2 - (e.y_bearing + e.height / 2));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_show_text(cr, letter);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

Surface MakeRecycle(bool on)
{
    constexpr int size = 120;
    const double c = size / 2.0;
    const double alpha = on ? 0.95 : 0.32;
    Surface s = NewSurface(size, size);
    cairo_t* cr = cairo_create(s.get());
    cairo_arc(cr, c, c, 54, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, on ? 0.18 : 0.10);
    cairo_fill(cr);

    // The arrow runs clockwise from the top and ends in a head near its start.
    const double r = 32;
    const double start = -M_PI / 2 + 0.55;
    const double end = start + 2 * M_PI - 1.35;
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, c, c, r, start, end);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_stroke(cr);

    const double ex = c + r * std::cos(end), ey = c + r * std::sin(end);
    const double tx = -std::sin(end), ty = std::cos(end); // direction of travel
    const double nx = std::cos(end), ny = std::sin(end);  // outward
    cairo_move_to(cr, ex + tx * 17, ey + ty * 17);
    cairo_line_to(cr, ex + nx * 15 - tx * 3, ey + ny * 15 - ty * 3);
    cairo_line_to(cr, ex - nx * 15 - tx * 3, ey - ny * 15 - ty * 3);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

bool WriteJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (info.next_scanline < info.image_height) {
        // cairo keeps opaque pixels as native-endian ARGB words.
        const auto* words = reinterpret_cast<const uint32_t*>(data + info.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            row[x * 3 + 0] = static_cast<unsigned char>(words[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(words[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(words[x]);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

} // namespace cardart
