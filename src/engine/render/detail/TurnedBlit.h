#pragma once
// Draws a parallelogram of an RGBA picture (turned, scaled, mirrored) straight
// into 32-bit pixels: bilinear samples from inside the picture's part only,
// blended over what is there as SDL's blend mode does, a tint and an alpha, a
// clip; edge pixels take the share of them that the parallelogram covers.
// The software renderer's own turned copies build a surface per call and its
// triangle filler converts every pixel's format; this loop does neither.
//
//   TurnedBlitTarget target{pixels, pitch, w, h, 16, 8, 0, -1, {0, 0, w, h}};
//   TurnedBlitSource source{rgba, tw, th};
//   BlitTurnedQuad(target, source, quad);
#include "engine/core/Math.h"

#include <cstdint>

namespace engine::detail {

struct TurnedBlitTarget {
    uint8_t* pixels;
    int pitch; // bytes per row
    int width, height;
    // Bit positions of the channels in a 32-bit pixel; aShift -1 when it has no alpha.
    int rShift, gShift, bShift, aShift;
    // Whole pixels that may change: x0, y0, x1, y1 (exclusive).
    int clip[4];
};

struct TurnedBlitSource {
    const uint8_t* rgba; // row 0 at the top
    int width, height;
};

struct TurnedQuad {
    // Window pixels: the corner where the picture part starts, and the two
    // edges leaving it. uv (0..1, v down) at that corner and along each edge.
    Vec2 origin, xEdge, yEdge;
    Vec2 uvOrigin, uvX, uvY;
    // Tint and alpha, 0..255.
    uint8_t colour[4];
};

void BlitTurnedQuad(const TurnedBlitTarget& target, const TurnedBlitSource& source, const TurnedQuad& quad);

} // namespace engine::detail
