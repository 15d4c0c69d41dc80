#include "engine/render/detail/TurnedBlit.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// A texel as one word: R in the low byte, then G, B, A.
inline uint32_t Texel(const uint8_t* rgba, int width, int x, int y)
{
    const uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// p towards q by f/256, two channels per multiply.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t f)
{
    uint32_t g = 256 - f;
    uint32_t rb = (((p & 0xFF00FFu) * g + (q & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    uint32_t ga = ((((p >> 8) & 0xFF00FFu) * g + ((q >> 8) & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    return rb | (ga << 8);
}

// Colours weighted by their alpha, so that a transparent texel's colour does not bleed into its neighbours.
inline uint32_t Premultiply(uint32_t p)
{
    uint32_t a = p >> 24, w = a + 1;
    uint32_t rb = (((p & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    uint32_t g = ((((p >> 8) & 0xFFu) * w) >> 8) & 0xFFu;
    return rb | (g << 8) | (a << 24);
}

inline uint32_t Div255(uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

struct Span {
    float lo, hi;
};

// The x range of a row where lo <= a + b x < hi, widened by a pixel (each pixel is checked again).
bool Solve(float a, float b, Span want, float& x0, float& x1)
{
    if (std::fabs(b) < 1e-6f) {
        if (a < want.lo || a >= want.hi)
            return false;
        return true;
    }
    float p = (want.lo - a) / b, q = (want.hi - a) / b;
    if (p > q)
        std::swap(p, q);
    x0 = std::max(x0, std::floor(p) - 1);
    x1 = std::min(x1, std::ceil(q) + 1);
    return x0 < x1;
}

} // namespace

void BlitTurnedQuad(const TurnedBlitTarget& target, const TurnedBlitSource& source, const TurnedQuad& quad)
{
    const Vec2 o = quad.origin, ex = quad.xEdge, ey = quad.yEdge;
    float cross = ex.x * ey.y - ex.y * ey.x;
    float lx = ex.Length(), ly = ey.Length();
    if (std::fabs(cross) < 1e-4f || lx <= 0 || ly <= 0 || source.width <= 0 || source.height <= 0)
        return;
    // Distances (pixels) from the edges through the origin, across the quad.
    float hx = std::fabs(cross) / ly, hy = std::fabs(cross) / lx;

    int clipX0 = std::max(0, target.clip[0]), clipY0 = std::max(0, target.clip[1]);
    int clipX1 = std::min(target.width, target.clip[2]), clipY1 = std::min(target.height, target.clip[3]);
    float minX = std::min({o.x, o.x + ex.x, o.x + ey.x, o.x + ex.x + ey.x});
    float maxX = std::max({o.x, o.x + ex.x, o.x + ey.x, o.x + ex.x + ey.x});
    float minY = std::min({o.y, o.y + ex.y, o.y + ey.y, o.y + ex.y + ey.y});
    float maxY = std::max({o.y, o.y + ex.y, o.y + ey.y, o.y + ex.y + ey.y});
    int y0 = std::max(clipY0, static_cast<int>(std::floor(minY)) - 1);
    int y1 = std::min(clipY1, static_cast<int>(std::ceil(maxY)) + 1);
    int rowX0 = std::max(clipX0, static_cast<int>(std::floor(minX)) - 1);
    int rowX1 = std::min(clipX1, static_cast<int>(std::ceil(maxX)) + 1);
    if (y0 >= y1 || rowX0 >= rowX1)
        return;

    // The picture part's whole texels; samples never reach past them (a sheet's neighbouring parts).
    const float tw = static_cast<float>(source.width), th = static_cast<float>(source.height);
    const Vec2 uv = quad.uvOrigin;
    float uMin = std::min({uv.x, uv.x + quad.uvX.x, uv.x + quad.uvY.x, uv.x + quad.uvX.x + quad.uvY.x});
    float uMax = std::max({uv.x, uv.x + quad.uvX.x, uv.x + quad.uvY.x, uv.x + quad.uvX.x + quad.uvY.x});
    float vMin = std::min({uv.y, uv.y + quad.uvX.y, uv.y + quad.uvY.y, uv.y + quad.uvX.y + quad.uvY.y});
    float vMax = std::max({uv.y, uv.y + quad.uvX.y, uv.y + quad.uvY.y, uv.y + quad.uvX.y + quad.uvY.y});
    int bx0 = std::clamp(static_cast<int>(std::lround(uMin * tw)), 0, source.width - 1);
    int bx1 = std::clamp(static_cast<int>(std::lround(uMax * tw)) - 1, bx0, source.width - 1);
    int by0 = std::clamp(static_cast<int>(std::lround(vMin * th)), 0, source.height - 1);
    int by1 = std::clamp(static_cast<int>(std::lround(vMax * th)) - 1, by0, source.height - 1);

    // Along a row, the distances and the texel position change by these steps per pixel.
    const float dsx = hx * ey.y / cross, dtx = -hy * ex.y / cross;
    const float duPerS = quad.uvX.x * tw / hx, duPerT = quad.uvY.x * tw / hy;
    const float dvPerS = quad.uvX.y * th / hx, dvPerT = quad.uvY.y * th / hy;
    const float stepU = dsx * duPerS + dtx * duPerT, stepV = dsx * dvPerS + dtx * dvPerT;

    const bool smooth = quad.smoothEdges;
    const Span spanS = smooth ? Span{-0.5f, hx + 0.5f} : Span{0, hx};
    const Span spanT = smooth ? Span{-0.5f, hy + 0.5f} : Span{0, hy};
    const float alpha256 = quad.colour[3] * (256.0f / 255.0f);
    const bool tinted = quad.colour[0] != 255 || quad.colour[1] != 255 || quad.colour[2] != 255;
    const uint32_t tint[3] = {quad.colour[0] + 1u, quad.colour[1] + 1u, quad.colour[2] + 1u};
    const bool hasAlpha = target.aShift >= 0;

    for (int y = y0; y < y1; ++y) {
        float py = y + 0.5f - o.y;
        float rx = rowX0 + 0.5f - o.x;
        float s = hx * (rx * ey.y - py * ey.x) / cross;
        float t = hy * (ex.x * py - ex.y * rx) / cross;
        // Offsets from the row's first pixel.
        float x0 = 0, x1 = static_cast<float>(rowX1 - rowX0);
        if (!Solve(s, dsx, spanS, x0, x1) || !Solve(t, dtx, spanT, x0, x1))
            continue;
        int xa = rowX0 + static_cast<int>(x0), xb = rowX0 + static_cast<int>(x1);
        float skip = x0;
        s += skip * dsx;
        t += skip * dtx;
        float u = uv.x * tw - 0.5f + s * duPerS + t * duPerT;
        float v = uv.y * th - 0.5f + s * dvPerS + t * dvPerT;
        auto* row = reinterpret_cast<uint32_t*>(target.pixels + static_cast<size_t>(y) * target.pitch);
        for (int x = xa; x < xb; ++x, s += dsx, t += dtx, u += stepU, v += stepV) {
            if (s < spanS.lo || s >= spanS.hi || t < spanT.lo || t >= spanT.hi)
                continue;
            float cover = 1;
            if (smooth) {
                float cs = std::min({s + 0.5f, hx - s + 0.5f, 1.0f, hx});
                float ct = std::min({t + 0.5f, hy - t + 0.5f, 1.0f, hy});
                cover = std::max(cs, 0.0f) * std::max(ct, 0.0f);
            }
            uint32_t k = static_cast<uint32_t>(alpha256 * cover + 0.5f);
            if (k == 0)
                continue;
            float fu = std::clamp(u, static_cast<float>(bx0), static_cast<float>(bx1));
            float fv = std::clamp(v, static_cast<float>(by0), static_cast<float>(by1));
            int ix = static_cast<int>(fu), iy = static_cast<int>(fv);
            uint32_t fx = static_cast<uint32_t>((fu - ix) * 256), fy = static_cast<uint32_t>((fv - iy) * 256);
            int ix1 = ix < bx1 ? ix + 1 : ix, iy1 = iy < by1 ? iy + 1 : iy;
            uint32_t p00 = Texel(source.rgba, source.width, ix, iy), p10 = Texel(source.rgba, source.width, ix1, iy);
            uint32_t p01 = Texel(source.rgba, source.width, ix, iy1), p11 = Texel(source.rgba, source.width, ix1, iy1);
            uint32_t alphas = (p00 >> 24) + (p10 >> 24) + (p01 >> 24) + (p11 >> 24);
            if (alphas == 0)
                continue;
            if (alphas != 4 * 255) {
                p00 = Premultiply(p00);
                p10 = Premultiply(p10);
                p01 = Premultiply(p01);
                p11 = Premultiply(p11);
            }
            uint32_t p = Lerp(Lerp(p00, p10, fx), Lerp(p01, p11, fx), fy);
            uint32_t c[3] = {p & 0xFFu, (p >> 8) & 0xFFu, (p >> 16) & 0xFFu};
            uint32_t a = ((p >> 24) * k) >> 8;
            if (a == 0)
                continue;
            for (int i = 0; i < 3; ++i) {
                if (tinted)
                    c[i] = (c[i] * tint[i]) >> 8;
                c[i] = (c[i] * k) >> 8;
            }
            uint32_t& d = row[x];
            uint32_t out;
            if (a >= 255) {
                out = (c[0] << target.rShift) | (c[1] << target.gShift) | (c[2] << target.bShift);
                if (hasAlpha)
                    out |= 255u << target.aShift;
            } else {
                uint32_t keep = 255 - a;
                uint32_t r = c[0] + Div255(((d >> target.rShift) & 0xFFu) * keep);
                uint32_t g = c[1] + Div255(((d >> target.gShift) & 0xFFu) * keep);
                uint32_t b = c[2] + Div255(((d >> target.bShift) & 0xFFu) * keep);
                out = (std::min(r, 255u) << target.rShift) | (std::min(g, 255u) << target.gShift) |
                      (std::min(b, 255u) << target.bShift);
                if (hasAlpha)
                    out |= std::min(a + Div255(((d >> target.aShift) & 0xFFu) * keep), 255u) << target.aShift;
            }
            d = out;
        }
    }
}

} // namespace engine::detail
