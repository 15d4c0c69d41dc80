#include "engine/render/detail/TurnedBlit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {
namespace {

// The texels that may be sampled: the picture part's whole texels, so that a
// sheet's neighbouring parts never bleed in.
struct Pixels {
    const uint8_t* rgba;
    int width;
    int bx0, bx1, by0, by1;
};

// A bilinear sample's four texels and weights, from u, v in texels (16.16, texel centres at whole numbers).
struct Footprint {
    const uint8_t* row0;
    const uint8_t* row1;
    int x0, x1;
    uint32_t fx, fy; // 0..255 towards x1 and row1
};

[[gnu::always_inline]] inline Footprint Locate(const Pixels& from, int32_t u, int32_t v)
{
    u = std::clamp(u, from.bx0 << 16, from.bx1 << 16);
    v = std::clamp(v, from.by0 << 16, from.by1 << 16);
    int ix = u >> 16, iy = v >> 16;
    Footprint f;
    f.fx = (u >> 8) & 0xFF;
    f.fy = (v >> 8) & 0xFF;
    f.x0 = ix;
    f.x1 = ix < from.bx1 ? ix + 1 : ix;
    f.row0 = from.rgba + static_cast<size_t>(iy) * from.width * 4;
    f.row1 = iy < from.by1 ? f.row0 + static_cast<size_t>(from.width) * 4 : f.row0;
    return f;
}

inline uint32_t Word(const uint8_t* row, int x)
{
    uint32_t w;
    std::memcpy(&w, row + x * 4, 4);
    return w;
}

// Alpha is the last of a texel's four bytes in memory.
constexpr uint32_t kAlphaByte = std::endian::native == std::endian::little ? 0xFF000000u : 0xFFu;

// The portable painter: lanes of 16 bits, one texel's four channels or two
// texels' side by side, which the compiler maps to the machine's vector registers.
using U8x8 = uint8_t __attribute__((vector_size(8)));
using U16x4 = uint16_t __attribute__((vector_size(8)));
using U16x8 = uint16_t __attribute__((vector_size(16)));

inline U16x8 Widen(uint32_t left, uint32_t right)
{
    // One 64-bit move: filling the halves one by one would stall the load that follows.
    uint64_t both = std::endian::native == std::endian::little ? left | (uint64_t{right} << 32)
                                                                 : (uint64_t{left} << 32) | right;
    U8x8 bytes;
    std::memcpy(&bytes, &both, 8);
    return __builtin_convertvector(bytes, U16x8);
}

// Colours weighted by their alpha, so that a transparent texel's colour does not bleed into its neighbours.
inline U16x8 Premultiply(U16x8 p)
{
    U16x8 alpha = __builtin_shufflevector(p, p, 3, 3, 3, 3, 7, 7, 7, 7);
    U16x8 weighted = (p * (alpha + 1)) >> 8;
    const U16x8 alphaLanes = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
    return (weighted & ~alphaLanes) | (p & alphaLanes);
}

inline U16x4 Div255(U16x4 v) { return (v + 1 + (v >> 8)) >> 8; }

struct Paint {
    const TurnedBlitTarget& target;
    U16x4 tint; // 0..256 per colour, 256 for alpha

    // Blends the sample at (u, v) at alpha k/256 into d.
    [[gnu::always_inline]] inline void operator()(uint32_t& d, const Pixels& from, int32_t u, int32_t v,
                                                  uint32_t k) const
    {
        Footprint f = Locate(from, u, v);
        uint32_t p00 = Word(f.row0, f.x0), p10 = Word(f.row0, f.x1), p01 = Word(f.row1, f.x0),
                 p11 = Word(f.row1, f.x1);
        if (((p00 | p10 | p01 | p11) & kAlphaByte) == 0)
            return;
        U16x8 top = Widen(p00, p10), bottom = Widen(p01, p11);
        if ((p00 & p10 & p01 & p11 & kAlphaByte) != kAlphaByte) {
            top = Premultiply(top);
            bottom = Premultiply(bottom);
        }
        uint16_t fx = static_cast<uint16_t>(f.fx), fy = static_cast<uint16_t>(f.fy);
        uint16_t gx = 256 - fx, gy = 256 - fy;
        U16x8 across = U16x8{gx, gx, gx, gx, fx, fx, fx, fx};
        top *= across;
        bottom *= across;
        U16x4 upper = (__builtin_shufflevector(top, top, 0, 1, 2, 3) + __builtin_shufflevector(top, top, 4, 5, 6, 7)) >> 8;
        U16x4 lower =
            (__builtin_shufflevector(bottom, bottom, 0, 1, 2, 3) + __builtin_shufflevector(bottom, bottom, 4, 5, 6, 7)) >>
            8;
        U16x4 p = (upper * gy + lower * fy) >> 8;
        U16x4 scale = k >= 256 ? tint : (tint * static_cast<uint16_t>(k)) >> 8;
        p = (p * scale) >> 8;
        uint32_t a = p[3];
        if (a == 0)
            return;
        const TurnedBlitTarget& t = target;
        bool hasAlpha = t.aShift >= 0;
        if (a >= 255) {
            d = (uint32_t{p[0]} << t.rShift) | (uint32_t{p[1]} << t.gShift) | (uint32_t{p[2]} << t.bShift) |
                (hasAlpha ? 255u << t.aShift : 0);
            return;
        }
        uint16_t keep = static_cast<uint16_t>(255 - a);
        U16x4 under = {static_cast<uint16_t>((d >> t.rShift) & 0xFF), static_cast<uint16_t>((d >> t.gShift) & 0xFF),
                       static_cast<uint16_t>((d >> t.bShift) & 0xFF),
                       static_cast<uint16_t>(hasAlpha ? (d >> t.aShift) & 0xFF : 0)};
        U16x4 out = p + Div255(under * keep);
        out = out > 255 ? U16x4{255, 255, 255, 255} : out;
        uint32_t word = (uint32_t{out[0]} << t.rShift) | (uint32_t{out[1]} << t.gShift) | (uint32_t{out[2]} << t.bShift);
        if (hasAlpha)
            word |= uint32_t{out[3]} << t.aShift;
        d = word;
    }
};

#if defined(__SSE2__)
// The painter for the usual 32-bit layouts on x86: the pixel's bytes are R, G,
// B, A/X in memory (Bgra false) or B, G, R, A/X (Bgra true), little-endian.
template <bool Bgra>
struct SsePaint {
    __m128i tint; // 0..256 per colour, 256 for alpha, in the low four lanes
    bool white;   // no tint and no alpha of its own: the sample goes on as it is

    [[gnu::always_inline]] static inline __m128i Pair(const uint8_t* row, int x0, int x1)
    {
        return x1 == x0 + 1 ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x0 * 4))
                            : _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(Word(row, x0))),
                                                 _mm_cvtsi32_si128(static_cast<int>(Word(row, x1))));
    }

    [[gnu::always_inline]] static inline __m128i Premultiply(__m128i p)
    {
        __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
        __m128i weighted = _mm_srli_epi16(_mm_mullo_epi16(p, _mm_add_epi16(alpha, _mm_set1_epi16(1))), 8);
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, weighted), _mm_and_si128(alphaLanes, p));
    }

    [[gnu::always_inline]] inline void operator()(uint32_t& d, const Pixels& from, int32_t u, int32_t v,
                                                  uint32_t k) const
    {
        Footprint f = Locate(from, u, v);
        // The four texels' bytes; their alphas are bytes 3, 7, 11 and 15.
        __m128i texels = _mm_unpacklo_epi64(Pair(f.row0, f.x0, f.x1), Pair(f.row1, f.x0, f.x1));
        int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(texels, _mm_set1_epi8(-1))) & 0x8888;
        __m128i zero = _mm_setzero_si128();
        __m128i top = _mm_unpacklo_epi8(texels, zero), bottom = _mm_unpackhi_epi8(texels, zero);
        if (opaque != 0x8888) {
            if ((_mm_movemask_epi8(_mm_cmpeq_epi8(texels, zero)) & 0x8888) == 0x8888)
                return;
            top = Premultiply(top);
            bottom = Premultiply(bottom);
        }
        short fx = static_cast<short>(f.fx), gx = static_cast<short>(256 - f.fx);
        __m128i across = _mm_set_epi16(fx, fx, fx, fx, gx, gx, gx, gx);
        top = _mm_mullo_epi16(top, across);
        bottom = _mm_mullo_epi16(bottom, across);
        __m128i upper = _mm_srli_epi16(_mm_add_epi16(top, _mm_srli_si128(top, 8)), 8);
        __m128i lower = _mm_srli_epi16(_mm_add_epi16(bottom, _mm_srli_si128(bottom, 8)), 8);
        __m128i p = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(static_cast<short>(256 - f.fy))),
                                                 _mm_mullo_epi16(lower, _mm_set1_epi16(static_cast<short>(f.fy)))),
                                   8);
        if (!white || k < 256) {
            __m128i scale =
                k >= 256 ? tint : _mm_srli_epi16(_mm_mullo_epi16(tint, _mm_set1_epi16(static_cast<short>(k))), 8);
            p = _mm_srli_epi16(_mm_mullo_epi16(p, scale), 8);
        }
        if constexpr (Bgra)
            p = _mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 0, 1, 2));
        int a = _mm_extract_epi16(p, 3);
        if (a == 0)
            return;
        if (a < 255) {
            __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), _mm_setzero_si128());
            __m128i kept = _mm_mullo_epi16(under, _mm_set1_epi16(static_cast<short>(255 - a)));
            kept = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(kept, _mm_set1_epi16(1)), _mm_srli_epi16(kept, 8)), 8);
            p = _mm_add_epi16(p, kept);
        }
        d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p, p)));
    }
};
#endif

// Truncates: a 65536th of a texel either way is below what a sample shows.
inline int32_t Fixed(float v) { return static_cast<int32_t>(v * 65536.0f); }

struct Span {
    float lo, hi;
};

// Narrows [x0, x1) (offsets along a row) to where lo <= a + b x <= hi.
void Narrow(float a, float b, Span want, float& x0, float& x1)
{
    if (std::fabs(b) < 1e-6f) {
        if (a < want.lo || a > want.hi)
            x1 = x0;
        return;
    }
    float p = (want.lo - a) / b, q = (want.hi - a) / b;
    if (p > q)
        std::swap(p, q);
    x0 = std::max(x0, std::ceil(p));
    x1 = std::min(x1, std::floor(q) + 1);
    if (x1 < x0)
        x1 = x0;
}

// What the row walk needs, worked out once per quad.
struct Walk {
    Vec2 origin, xEdge, yEdge;
    float cross, hx, hy;
    int y0, y1, rowX0, rowX1;
    float dsx, dtx;                        // the distances from the edges, per pixel along a row
    float u0, v0, duPerS, duPerT, dvPerS, dvPerT; // texel position at the origin and per distance
    float stepU, stepV;
    uint32_t alpha; // 0..256
};

template <class Painter>
void Rows(const TurnedBlitTarget& target, const Pixels& from, const Walk& w, const Painter& paint)
{
    // Pixels that the quad covers in part lie within half a pixel of an edge.
    const Span coverS{-0.5f, w.hx + 0.5f}, coverT{-0.5f, w.hy + 0.5f};
    const Span innerS{0.5f, w.hx - 0.5f}, innerT{0.5f, w.hy - 0.5f};
    const int32_t stepUFixed = Fixed(w.stepU), stepVFixed = Fixed(w.stepV);
    for (int y = w.y0; y < w.y1; ++y) {
        float py = y + 0.5f - w.origin.y;
        float rx = w.rowX0 + 0.5f - w.origin.x;
        float s0 = w.hx * (rx * w.yEdge.y - py * w.yEdge.x) / w.cross;
        float t0 = w.hy * (w.xEdge.x * py - w.xEdge.y * rx) / w.cross;
        // Offsets from the row's first pixel: where it is covered at all, and where wholly.
        float a0 = 0, a1 = static_cast<float>(w.rowX1 - w.rowX0);
        Narrow(s0, w.dsx, coverS, a0, a1);
        Narrow(t0, w.dtx, coverT, a0, a1);
        if (a0 >= a1)
            continue;
        float i0 = a0, i1 = a1;
        Narrow(s0, w.dsx, innerS, i0, i1);
        Narrow(t0, w.dtx, innerT, i0, i1);
        if (i0 >= i1)
            i0 = i1 = a1;
        float u0 = w.u0 + s0 * w.duPerS + t0 * w.duPerT;
        float v0 = w.v0 + s0 * w.dvPerS + t0 * w.dvPerT;
        auto* row = reinterpret_cast<uint32_t*>(target.pixels + static_cast<size_t>(y) * target.pitch) + w.rowX0;
        // The edges: each pixel weighed by the share of it inside.
        auto edge = [&](int from0, int to) {
            for (int x = from0; x < to; ++x) {
                float s = s0 + x * w.dsx, t = t0 + x * w.dtx;
                float cs = std::clamp(std::min(s + 0.5f, w.hx - s + 0.5f), 0.0f, std::min(1.0f, w.hx));
                float ct = std::clamp(std::min(t + 0.5f, w.hy - t + 0.5f), 0.0f, std::min(1.0f, w.hy));
                uint32_t k = static_cast<uint32_t>(w.alpha * cs * ct + 0.5f);
                if (k)
                    paint(row[x], from, Fixed(u0 + x * w.stepU), Fixed(v0 + x * w.stepV), k);
            }
        };
        int ia = static_cast<int>(i0), ib = static_cast<int>(i1);
        edge(static_cast<int>(a0), ia);
        int32_t u = Fixed(u0 + ia * w.stepU), v = Fixed(v0 + ia * w.stepV);
        for (int x = ia; x < ib; ++x, u += stepUFixed, v += stepVFixed)
            paint(row[x], from, u, v, w.alpha);
        edge(ib, static_cast<int>(a1));
    }
}

} // namespace

void BlitTurnedQuad(const TurnedBlitTarget& target, const TurnedBlitSource& source, const TurnedQuad& quad)
{
    Walk w{};
    const Vec2 o = quad.origin, ex = quad.xEdge, ey = quad.yEdge;
    w.origin = o;
    w.xEdge = ex;
    w.yEdge = ey;
    w.cross = ex.x * ey.y - ex.y * ey.x;
    float lx = ex.Length(), ly = ey.Length();
    if (std::fabs(w.cross) < 1e-4f || lx <= 0 || ly <= 0 || source.width <= 0 || source.height <= 0)
        return;
    // Distances (pixels) from the edges through the origin, across the quad.
    w.hx = std::fabs(w.cross) / ly;
    w.hy = std::fabs(w.cross) / lx;

    int clipX0 = std::max(0, target.clip[0]), clipY0 = std::max(0, target.clip[1]);
    int clipX1 = std::min(target.width, target.clip[2]), clipY1 = std::min(target.height, target.clip[3]);
    float minX = std::min({o.x, o.x + ex.x, o.x + ey.x, o.x + ex.x + ey.x});
    float maxX = std::max({o.x, o.x + ex.x, o.x + ey.x, o.x + ex.x + ey.x});
    float minY = std::min({o.y, o.y + ex.y, o.y + ey.y, o.y + ex.y + ey.y});
    float maxY = std::max({o.y, o.y + ex.y, o.y + ey.y, o.y + ex.y + ey.y});
    w.y0 = std::max(clipY0, static_cast<int>(std::floor(minY)) - 1);
    w.y1 = std::min(clipY1, static_cast<int>(std::ceil(maxY)) + 1);
    w.rowX0 = std::max(clipX0, static_cast<int>(std::floor(minX)) - 1);
    w.rowX1 = std::min(clipX1, static_cast<int>(std::ceil(maxX)) + 1);
    if (w.y0 >= w.y1 || w.rowX0 >= w.rowX1)
        return;

    const float tw = static_cast<float>(source.width), th = static_cast<float>(source.height);
    const Vec2 uv = quad.uvOrigin;
    float uMin = std::min({uv.x, uv.x + quad.uvX.x, uv.x + quad.uvY.x, uv.x + quad.uvX.x + quad.uvY.x});
    float uMax = std::max({uv.x, uv.x + quad.uvX.x, uv.x + quad.uvY.x, uv.x + quad.uvX.x + quad.uvY.x});
    float vMin = std::min({uv.y, uv.y + quad.uvX.y, uv.y + quad.uvY.y, uv.y + quad.uvX.y + quad.uvY.y});
    float vMax = std::max({uv.y, uv.y + quad.uvX.y, uv.y + quad.uvY.y, uv.y + quad.uvX.y + quad.uvY.y});
    Pixels from{source.rgba, source.width, 0, 0, 0, 0};
    from.bx0 = std::clamp(static_cast<int>(std::lround(uMin * tw)), 0, source.width - 1);
    from.bx1 = std::clamp(static_cast<int>(std::lround(uMax * tw)) - 1, from.bx0, source.width - 1);
    from.by0 = std::clamp(static_cast<int>(std::lround(vMin * th)), 0, source.height - 1);
    from.by1 = std::clamp(static_cast<int>(std::lround(vMax * th)) - 1, from.by0, source.height - 1);

    w.dsx = w.hx * ey.y / w.cross;
    w.dtx = -w.hy * ex.y / w.cross;
    w.u0 = uv.x * tw - 0.5f;
    w.v0 = uv.y * th - 0.5f;
    w.duPerS = quad.uvX.x * tw / w.hx;
    w.duPerT = quad.uvY.x * tw / w.hy;
    w.dvPerS = quad.uvX.y * th / w.hx;
    w.dvPerT = quad.uvY.y * th / w.hy;
    w.stepU = w.dsx * w.duPerS + w.dtx * w.duPerT;
    w.stepV = w.dsx * w.dvPerS + w.dtx * w.dvPerT;
    w.alpha = quad.colour[3] + (quad.colour[3] >> 7);

    auto widen = [](uint8_t c) { return static_cast<uint16_t>(c + (c >> 7)); };
    uint16_t tint[4] = {widen(quad.colour[0]), widen(quad.colour[1]), widen(quad.colour[2]), 256};
#if defined(__SSE2__)
    if constexpr (std::endian::native == std::endian::little) {
        bool rgba = target.rShift == 0 && target.gShift == 8 && target.bShift == 16;
        bool bgra = target.rShift == 16 && target.gShift == 8 && target.bShift == 0;
        if ((rgba || bgra) && (target.aShift == 24 || target.aShift < 0)) {
            __m128i t = _mm_set_epi16(0, 0, 0, 0, static_cast<short>(tint[3]), static_cast<short>(tint[2]),
                                      static_cast<short>(tint[1]), static_cast<short>(tint[0]));
            bool white = tint[0] == 256 && tint[1] == 256 && tint[2] == 256 && w.alpha == 256;
            if (bgra)
                Rows(target, from, w, SsePaint<true>{t, white});
            else
                Rows(target, from, w, SsePaint<false>{t, white});
            return;
        }
    }
#endif
    Rows(target, from, w, Paint{target, U16x4{tint[0], tint[1], tint[2], tint[3]}});
}

} // namespace engine::detail
