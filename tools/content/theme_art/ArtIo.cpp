/*
 * Creates, saves and shrinks cairo image surfaces, and supplies the repeatable noise used for
 * texture. Fractal adds up octaves of ValueNoise, which blends the Hash values of the four lattice
 * points around a position; Hash depends on its arguments alone, so equal seeds give equal
 * pictures. WriteJpeg and Reduced work on pixel memory directly, which is why they flush pending
 * drawing before reading.
 */
#include "ArtIo.h"

#include "CairoPixels.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace themeart {

Surface NewSurface(int w, int h) { return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)); }

bool WritePng(cairo_surface_t* surface, const std::filesystem::path& path)
{
    std::error_code ec;
    // An error here is not checked, because a missing folder makes the write below fail and return
    // false.
    std::filesystem::create_directories(path.parent_path(), ec);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WriteJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the compressor is created, since creation can
    // already report through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality comes
    // afterwards because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (info.next_scanline < info.image_height) {
        // cairo keeps opaque pixels as native-endian ARGB words.
        const auto* words = reinterpret_cast<const uint32_t*>(data + info.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            // Shifting whole words gives the right channels on either byte order. Alpha is
            // dropped, and as cairo premultiplies colour, a translucent pixel would look as if
            // laid over black.
            row[x * 3 + 0] = static_cast<unsigned char>(words[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(words[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(words[x]);
        }
        JSAMPROW rows[] = {row.data()};
        // Writing a row also advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

Surface Reduced(cairo_surface_t* source, int factor)
{
    cairo_surface_flush(source);
    const int w = cairo_image_surface_get_width(source);
    const int h = cairo_image_surface_get_height(source);
    // Leftover pixels are dropped: a width of 1081 with factor 2 gives 540, and the last column is
    // not read.
    const int rw = w / factor, rh = h / factor;
    Surface s = NewSurface(rw, rh);
    const unsigned char* from = cairo_image_surface_get_data(source);
    const int fromStride = cairo_image_surface_get_stride(source);
    unsigned char* to = cairo_image_surface_get_data(s.get());
    const int toStride = cairo_image_surface_get_stride(s.get());
    // All four bytes are averaged alike. With premultiplied colour this is correct, as clear
    // pixels add no colour to the edges beside them.
    for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += from[(y * factor + dy) * fromStride + (x * factor + dx) * 4 + c];
                // Adding half the divisor rounds to nearest: with factor 2, a sum of 6 gives (6 +
                // 2) / 4 = 2.
                to[y * toStride + x * 4 + c] =
                    static_cast<unsigned char>((sum + factor * factor / 2) / (factor * factor));
            }
    cairo_surface_mark_dirty(s.get());
    return s;
}

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

double Hash(int x, int y, unsigned seed)
{
    // The arithmetic is unsigned so that overflow wraps, which also makes negative coordinates
    // usable.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u +
                 0x9e3779b9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Sixteen bits over 65535 make both 0 and 1 possible results.
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

double ValueNoise(double x, double y, unsigned seed)
{
    // Floor, not a plain cast, puts -0.5 in cell -1; a cast would merge the cells on both sides of
    // zero.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    // The curve is flat at both ends, so neighbouring cells meet without a visible crease.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = Hash(x0, y0, seed), b = Hash(x0 + 1, y0, seed);
    const double c = Hash(x0, y0 + 1, seed), d = Hash(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double Fractal(double x, double y, int octaves, unsigned seed)
{
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so the layers don't share one lattice pattern.
        sum += ValueNoise(x, y, seed + i) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        weight *= 0.5;
    }
    // Dividing by the weights keeps the result in 0..1: three octaves add up to 1.75. At least one
    // octave is needed.
    return sum / total;
}

void AddGrain(cairo_surface_t* surface, double strength, unsigned seed)
{
    // Centring the hash leaves average brightness alone: a strength of 7 moves a channel by at
    // most 3.5 either way.
    contentart::AddNoise(surface, [&](int x, int y) { return (Hash(x, y, seed) - 0.5) * strength; });
}

void Vignette(cairo_t* cr, int w, int h, double amount)
{
    // Inside the smaller circle nothing is darkened. Beyond the larger one the last stop carries
    // on, so the corners get the full amount.
    cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.5, h * 0.45, w * 0.35, w * 0.5, h * 0.5, h * 0.62);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, amount);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

} // namespace themeart
