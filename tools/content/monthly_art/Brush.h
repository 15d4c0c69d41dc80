#pragma once
// Small drawing pieces the scenes share: a seeded random source, skies,
// ridges, trees, flowers. All positions are in pixels of a square picture.
#include "Season.h"

#include <cairo.h>

#include <cstdint>

namespace monthlyart {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}
    double Next(); // 0..1
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
    int Below(int n) { return static_cast<int>(Next() * n) % n; }

private:
    uint64_t state_;
};

void Set(cairo_t* cr, Rgb c, double alpha = 1);
Rgb Shade(Rgb c, double factor); // below 1 darker, above 1 lighter

void Sky(cairo_t* cr, double size, double horizon, const Season& season);
void Sun(cairo_t* cr, double x, double y, double r, const Season& season);
void Stars(cairo_t* cr, double size, double horizon, Rng& rng);
void Cloud(cairo_t* cr, double x, double y, double w, Rng& rng, double alpha);
// A band of land whose top edge is a noisy ridge around `base`.
void Ridge(cairo_t* cr, double size, double base, double amplitude, double frequency, unsigned seed, Rgb top,
           Rgb bottom, bool snowCaps);
void Tree(cairo_t* cr, double x, double ground, double height, const Season& season, Rng& rng);
void Flower(cairo_t* cr, double x, double y, double r, Rgb petals, Rgb heart);
void Snowfall(cairo_t* cr, double size, Rng& rng, int flakes);
void Shadow(cairo_t* cr, double x, double y, double w, double h);

} // namespace monthlyart
