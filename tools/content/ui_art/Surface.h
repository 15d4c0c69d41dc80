/*
 * Creates ARGB32 cairo surfaces and holds each in a unique_ptr whose deleter hands the reference
 * back to cairo.
 */
#pragma once
// An owned cairo image surface.
#include <cairo.h>

#include <memory>

namespace uiart {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

inline SurfacePtr NewSurface(int w, int h) { return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)); }

} // namespace uiart
