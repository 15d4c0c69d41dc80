/*
 * Implements the colour, rectangle and affine operations that the header only declares. Colours
 * pass between hex text and channels of 0 to 1. Rectangles are combined through their minimum and
 * maximum corners, and ApplyBounds builds on the header's Apply.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

bool Color::FromHex(std::string_view text, Color& out)
{
    // A failed parse returns before out is assigned, so the caller's colour survives.
    if (text.empty() || text[0] != '#')
        return false;
    text.remove_prefix(1);
    int digits[8];
    if (text.size() != 3 && text.size() != 6 && text.size() != 8)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0)
            return false;
    }
    // Joins two digits from index i: "80" gives 8 * 16 + 0 = 128, so about 0.502.
    auto byte = [&](size_t i) { return (digits[i] * 16 + digits[i + 1]) / 255.0f; };
    if (text.size() == 3) {
        out = {digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f, 1};
    } else {
        out = {byte(0), byte(2), byte(4), text.size() == 8 ? byte(6) : 1.0f};
    }
    return true;
}

std::string Color::ToHex() const
{
    auto to = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255)); };
    // Holds '#', eight digits and the terminating zero; clamping keeps a channel to two digits.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", to(r), to(g), to(b), to(a));
    return buffer;
}

Rect Rect::Intersect(const Rect& p, const Rect& q)
{
    float x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
    float x1 = std::min(p.x + p.width, q.x + q.width), y1 = std::min(p.y + p.height, q.y + q.height);
    // Rectangles that merely share an edge count as disjoint and yield zero size.
    if (x1 <= x0 || y1 <= y0)
        return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::Union(const Rect& a, const Rect& b)
{
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vec2 hi{std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Affine::ApplyBounds(const Rect& r) const
{
    // Rotation can make any corner the extreme one, so all four are mapped.
    Vec2 c[4] = {Apply(r.Min()), Apply({r.x, r.y + r.height}), Apply(r.Max()), Apply({r.x + r.width, r.y})};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Affine Affine::TRS(Vec2 t, float degrees, Vec2 s)
{
    float radians = degrees * 0.017453292519943295f;
    float cs = std::cos(radians), sn = std::sin(radians);
    // Scales, then rotates, then translates: with 90 degrees and scale (2, 1), the vector (1, 0)
    // lands on about (0, 2).
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine Affine::Inverse() const
{
    float det = a * d - b * c;
    // A collapsed map, such as one with a zero scale, has no inverse; the result sends every point
    // to the origin.
    if (det == 0)
        return {0, 0, 0, 0, 0, 0};
    float id = 1 / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    // Uses the inverted linear part to undo the translation: for scale 2 and tx 10, r.a is 0.5 and
    // r.tx is -5, so 10 maps back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

} // namespace engine
