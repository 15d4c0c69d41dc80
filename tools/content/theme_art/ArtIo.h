#pragma once
// Surfaces, files and noise shared by the theme art. Everything here is
// deterministic: the same picture comes out on every run and machine.
#include <cairo.h>

#include <filesystem>
#include <memory>

namespace themeart {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface NewSurface(int w, int h);

bool WritePng(cairo_surface_t* surface, const std::filesystem::path& path);
// JPEG without alpha, colours as they stand.
bool WriteJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality);
// `source` shrunk by an integer factor with area averaging.
Surface Reduced(cairo_surface_t* source, int factor);

struct Rgb {
    double r, g, b;
};
inline void SetRgb(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
Rgb Mix(Rgb a, Rgb b, double t);

// Hash of a lattice point, 0..1.
double Hash(int x, int y, unsigned seed = 0);
// Smooth value noise, 0..1, one feature per unit.
double ValueNoise(double x, double y, unsigned seed = 0);
// Sum of `octaves` noises at doubling frequencies, 0..1.
double Fractal(double x, double y, int octaves, unsigned seed = 0);

// Adds grain of the given strength (in 0..255 steps) to every pixel's colour.
void AddGrain(cairo_surface_t* surface, double strength, unsigned seed);
// Darkens the corners, `amount` 0..1 at the far corner.
void Vignette(cairo_t* cr, int w, int h, double amount);

} // namespace themeart
