#pragma once
// Passes over a picture's pixels that the content makers share.
#include <cairo.h>

#include <algorithm>

namespace contentart {

// Adds noise(x, y), in 0..255 steps, to the colour channels of every pixel of
// an ARGB32 surface, kept within the pixel's alpha (the colours are
// premultiplied).
template <typename Noise> void AddNoise(cairo_surface_t* surface, Noise&& noise)
{
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = data + y * stride + x * 4;
            const double n = noise(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>(std::clamp(p[c] + n, 0.0, static_cast<double>(p[3])));
        }
    cairo_surface_mark_dirty(surface);
}

} // namespace contentart
