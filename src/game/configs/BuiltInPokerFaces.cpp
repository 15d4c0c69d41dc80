/*
 * Draws a complete face set and a card back in code, so cards can be shown when no set or back is
 * in use. Shapes are yes-or-no functions over a unit cell, which Canvas samples into pixels.
 * MakeFaces lays its frames out on one sheet and describes them in a JSON table for CorvaneSprite,
 * while MakeBack turns a whole canvas into one sprite. Faces and Back build their result at the
 * first call and share it afterwards.
 */
#include "game/configs/BuiltInPokerFaces.h"

#include "game/configs/PokerThemeConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Inside = std::function<bool(float u, float v)>; // u, v in [-0.5, 0.5], v up

// Straight alpha: the colour channels are not multiplied by `a`, and Blend counts on that.
struct Rgba {
    uint8_t r, g, b, a;
};

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{198, 40, 40, 255};
constexpr Rgba kBlack{33, 33, 33, 255};
constexpr Rgba kBorder{176, 176, 176, 255};
constexpr Rgba kBackBlue{30, 79, 160, 255};
constexpr Rgba kBackLattice{52, 104, 190, 255};

// An RGBA pixel buffer with its rows from the top, fully transparent at the start. Later painting
// lies over earlier painting, so the order of the Fill calls matters.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0)
    {
    }

    // Paints `colour` over the cell where `inside` holds, 4 x 4 samples per
    // pixel for smooth edges.
    void Fill(int x, int y, int w, int h, const Inside& inside, Rgba colour)
    {
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // Samples lie at the centres of a 4 x 4 grid: in a cell 30 wide the first
                        // is at 0.125 / 30 - 0.5, about -0.496. The next line flips the direction,
                        // since pixel rows run down and shapes are described with v up.
                        float u = (px + (sx + 0.5f) / 4) / w - 0.5f;
                        float v = 0.5f - (py + (sy + 0.5f) / 4) / h;
                        hits += inside(u, v) ? 1 : 0;
                    }
                if (hits)
                    Blend(x + px, y + py, colour, hits / 16.0f);
            }
    }

    // Source-over blending; pixels outside the canvas are ignored. White at half coverage over
    // opaque 176 gives 255 * 0.5 + 176 * 0.5 = 215.5, stored as 216.
    void Blend(int x, int y, Rgba c, float coverage)
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        float srcA = c.a / 255.0f * coverage;
        float dstA = p[3] / 255.0f;
        float outA = srcA + dstA * (1 - srcA);
        // mix divides by outA, so a result with no alpha has to stop here.
        if (outA <= 0)
            return;
        auto mix = [&](uint8_t s, uint8_t d) {
            // Dividing by outA keeps the pure colour over a transparent pixel and leaves the
            // coverage to the alpha, so smooth edges do not darken.
            return static_cast<uint8_t>(std::lround((s * srcA + d * dstA * (1 - srcA)) / outA));
        };
        p[0] = mix(c.r, p[0]);
        p[1] = mix(c.g, p[1]);
        p[2] = mix(c.b, p[2]);
        p[3] = static_cast<uint8_t>(std::lround(outA * 255));
    }

    // Callable only on an expiring canvas, because the pixels are moved into the texture and
    // nothing is left to paint on.
    std::shared_ptr<engine::Texture> ToTexture(const char* name) &&
    {
        return std::make_shared<engine::Texture>(width_, height_, std::move(pixels_), name);
    }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

bool InCircle(float u, float v, float cu, float cv, float r)
{
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

// Point inside the triangle a, b, c (either winding).
bool InTriangle(float u, float v, float au, float av, float bu, float bv, float cu, float cv)
{
    // The sign tells on which side of the edge from p to q the point lies. Inside the triangle the
    // three signs agree; a zero clashes with neither, so the edges count as inside.
    auto side = [&](float pu, float pv, float qu, float qv) { return (qu - pu) * (v - pv) - (qv - pv) * (u - pu); };
    float d1 = side(au, av, bu, bv);
    float d2 = side(bu, bv, cu, cv);
    float d3 = side(cu, cv, au, av);
    bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

Inside RoundedBox(float halfW, float halfH, float radius)
{
    return [=](float u, float v) {
        // du and dv are the distances past the straight part of each side, and both are above zero
        // only in a corner, where the circle test cuts. Sizes are fractions of the cell: a radius
        // of 0.06 in a 100 x 140 cell is 6 pixels across and 8.4 down.
        float du = std::max(std::abs(u) - (halfW - radius), 0.0f);
        float dv = std::max(std::abs(v) - (halfH - radius), 0.0f);
        return std::abs(u) <= halfW && std::abs(v) <= halfH && du * du + dv * dv <= radius * radius;
    };
}

// The numbers follow kSuits in MakeFaces, and a number other than 1, 2 or 3 gives the spade. The
// parts of a sign overlap, so no gap shows where they join.
Inside SuitShape(int suit)
{
    switch (suit) {
    case 1: // heart
        return [](float u, float v) {
            return InCircle(u, v, -0.22f, 0.17f, 0.25f) || InCircle(u, v, 0.22f, 0.17f, 0.25f) ||
                   InTriangle(u, v, -0.46f, 0.09f, 0.46f, 0.09f, 0, -0.46f);
        };
    case 2: // club
        return [](float u, float v) {
            return InCircle(u, v, 0, 0.24f, 0.2f) || InCircle(u, v, -0.23f, -0.06f, 0.2f) ||
                   InCircle(u, v, 0.23f, -0.06f, 0.2f) || InCircle(u, v, 0, 0.02f, 0.1f) ||
                   InTriangle(u, v, 0, 0.0f, -0.17f, -0.47f, 0.17f, -0.47f);
        };
    case 3: // diamond
        return [](float u, float v) { return std::abs(u) / 0.38f + std::abs(v) / 0.48f <= 1; };
    default: // spade
        return [](float u, float v) {
            return InCircle(u, v, -0.21f, -0.08f, 0.22f) || InCircle(u, v, 0.21f, -0.08f, 0.22f) ||
                   InTriangle(u, v, -0.42f, -0.02f, 0.42f, -0.02f, 0, 0.47f) ||
                   InTriangle(u, v, 0, -0.05f, -0.16f, -0.47f, 0.16f, -0.47f);
        };
    }
}

// 5 x 7 glyphs, rows from the top, the high bit on the left.
using Glyph = std::array<uint8_t, 7>;

Glyph GlyphOf(char c)
{
    switch (c) {
    case 'A':
        return {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
    case '0':
        return {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E};
    case '1':
        return {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E};
    case '2':
        return {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F};
    case '3':
        return {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E};
    case '4':
        return {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02};
    case '5':
        return {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E};
    case '6':
        return {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E};
    case '7':
        return {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08};
    case '8':
        return {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E};
    case '9':
        return {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C};
    case 'J':
        return {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C};
    case 'Q':
        return {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D};
    case 'K':
        return {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11};
    // A character without a glyph gives all zeros, which DrawRank leaves blank.
    default:
        return {};
    }
}

const char* RankText(int rank)
{
    static constexpr const char* kTexts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // The rank is used as an index without a check, so it must be from 1 to 13.
    return kTexts[rank - 1];
}

// The corner index fits the narrowest strips the table shows of a covered
// card: the top 46 units (a squeezed pile) and the left 50 (the waste's fan).
// The rank sits in the corner of both, one suit sign beside it and one below
// it, the two signs in one frame as wide as the card.
constexpr int kRankW = 46, kRankH = 44;
constexpr int kCornerW = 150, kCornerH = 80;
constexpr int kBigSuit = 80;
constexpr int kFaceW = 100, kFaceH = 140; // drawn 1.5 times larger on the card
constexpr int kDotH = 5;                  // glyph pixel height in sheet pixels

// The square a corner sign is painted in.
struct SignBox {
    int x, y, size; // top-left in the corner frame, whose top-left is the card's
};
// Each term reads as offset from the card's centre, half the 150 x 210 card, half the sign. This
// one starts at 114, 10, level with the rank; the next starts at 11, 48, under it. Both end inside
// the 150 x 80 frame.
constexpr SignBox kBeside{54 + 75 - 15, 105 - 80 - 15, 30};
constexpr SignBox kBelow{-50 + 75 - 14, 105 - 43 - 14, 28};

// White, so the card's tint gives the rank its colour; "10" on narrower dots.
void DrawRank(Canvas& canvas, int x, int y, const std::string& text)
{
    const int dotW = text.size() > 1 ? 3 : 5;
    // One character takes 5 * 5 = 25 pixels, and "10" takes 2 * 5 * 3 + 3 = 33 with the gap, so
    // both fit the 46 of the frame and start at 10 and 6.
    int width = static_cast<int>(text.size()) * 5 * dotW + (static_cast<int>(text.size()) - 1) * dotW;
    int left = x + (kRankW - width) / 2;
    int top = y + (kRankH - 7 * kDotH) / 2;
    for (char c : text) {
        Glyph glyph = GlyphOf(c);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (glyph[row] & (0x10 >> col))
                    for (int dy = 0; dy < kDotH; ++dy)
                        for (int dx = 0; dx < dotW; ++dx)
                            canvas.Blend(left + col * dotW + dx, top + row * kDotH + dy, kWhite, 1);
        // Five dots of glyph and one of gap, as the width above assumes.
        left += 6 * dotW;
    }
}

struct Frame {
    std::string name;
    int x, y, w, h;
};

// The frames are listed first, and the same list then drives both the painting and the JSON table,
// so a frame's place on the sheet and in the table cannot differ.
std::shared_ptr<PokerThemeConfig> MakeFaces()
{
    static constexpr const char* kSuits[] = {"spade", "heart", "club", "diamond"};
    std::vector<Frame> frames;
    // Row 0: ranks; row 1: the corner frames; row 2: the big suit signs and the blank face.
    for (int rank = 1; rank <= 13; ++rank)
        frames.push_back({std::to_string(rank), (rank - 1) * kRankW, 0, kRankW, kRankH});
    for (int suit = 0; suit < 4; ++suit)
        frames.push_back({std::string(kSuits[suit]) + "1", suit * kCornerW, kRankH, kCornerW, kCornerH});
    int x = 0;
    const int row2 = kRankH + kCornerH;
    for (int suit = 0; suit < 4; ++suit, x += kBigSuit)
        frames.push_back({kSuits[suit], x, row2, kBigSuit, kBigSuit});
    // The loop above has left x at 320, just past the four suit frames.
    frames.push_back({"poker_back", x, row2, kFaceW, kFaceH});

    // The corner row sets the width: 4 * 150 = 600, against 13 * 46 = 598 for the ranks and 320 +
    // 100 = 420 for the last row. The height is 124 + 140 = 264. Blend drops what falls outside,
    // so a longer row would be cut without a word.
    Canvas canvas(4 * kCornerW, row2 + kFaceH);
    nlohmann::json table = {{"frames", nlohmann::json::object()}};
    for (const Frame& f : frames) {
        // Zero offsets and a source size equal to the frame describe pictures with no trimmed
        // margins.
        table["frames"][f.name] = {{"x", f.x},  {"y", f.y},  {"w", f.w},       {"h", f.h},
                                   {"offX", 0}, {"offY", 0}, {"sourceW", f.w}, {"sourceH", f.h}};
        if (f.name == "poker_back") {
            canvas.Fill(f.x, f.y, f.w, f.h, RoundedBox(0.5f, 0.5f, 0.06f), kBorder);
            // Painted over the grey box and one pixel smaller on each side, which leaves a thin
            // grey rim.
            canvas.Fill(f.x + 1, f.y + 1, f.w - 2, f.h - 2, RoundedBox(0.5f, 0.5f, 0.055f), kWhite);
            continue;
        }
        for (int suit = 0; suit < 4; ++suit) {
            // A prefix test, so both "heart" and "heart1" belong to suit 1.
            if (f.name.rfind(kSuits[suit], 0) != 0)
                continue;
            Rgba colour = suit % 2 ? kRed : kBlack;
            if (f.h == kCornerH) {
                for (SignBox sign : {kBeside, kBelow})
                    canvas.Fill(f.x + sign.x, f.y + sign.y, sign.size, sign.size, SuitShape(suit), colour);
            } else {
                canvas.Fill(f.x, f.y, f.w, f.h, SuitShape(suit), colour);
            }
        }
        // Rank frames are the only ones 44 high, and their names are the numbers 1 to 13, so
        // std::stoi meets no other text.
        if (f.h == kRankH)
            DrawRank(canvas, f.x, f.y, RankText(std::stoi(f.name)));
    }

    auto faces = std::make_shared<PokerThemeConfig>();
    // The rank is painted white and tinted when drawn, so these match the colours painted into the
    // suit signs.
    faces->pokers_config.red_color = {kRed.r, kRed.g, kRed.b, 255};
    faces->pokers_config.black_color = {kBlack.r, kBlack.g, kBlack.b, 255};
    faces->pokers_config.left_top_pos = {-50, 80};
    // The corner frame is as wide as the card and so is centred; 105 - 40 = 65 puts its top edge
    // on the card's top edge.
    faces->pokers_config.right_top_pos = {0, 105 - kCornerH / 2.0f};
    faces->pokers_config.bottom_center_pos = {0, -40};
    faces->corvaneSprite = std::make_unique<Corvane::CorvaneSprites::CorvaneSprite>(
        table.dump(), std::move(canvas).ToTexture("built-in faces"));
    return faces;
}

// Painted from the bottom layer up: the white card, a blue panel 7 pixels in from each side, then
// the lattice over the panel.
std::shared_ptr<engine::Sprite> MakeBack()
{
    constexpr int w = 150, h = 210;
    Canvas canvas(w, h);
    canvas.Fill(0, 0, w, h, RoundedBox(0.5f, 0.5f, 0.06f), kWhite);
    canvas.Fill(7, 7, w - 14, h - 14, RoundedBox(0.5f, 0.5f, 0.05f), kBackBlue);
    // A diagonal lattice inside the blue.
    canvas.Fill(
        7, 7, w - 14, h - 14,
        [](float u, float v) {
            // 136 and 196 are the panel's size in pixels, so u and v become pixels and the stripes
            // run at 45 degrees, repeating every 14 pixels. Adding 100 keeps the value positive,
            // as the sum stays within 12 of zero; otherwise the pattern would be mirrored at the
            // centre.
            float a = std::fmod(std::abs((u * 136 + v * 196) / 14 + 100), 1.0f);
            float b = std::fmod(std::abs((u * 136 - v * 196) / 14 + 100), 1.0f);
            // The smaller box leaves a plain blue margin around the lattice, and 0.18 makes a
            // stripe about 2.5 pixels wide along either axis.
            return RoundedBox(0.46f, 0.47f, 0.04f)(u, v) && (a < 0.18f || b < 0.18f);
        },
        kBackLattice);
    auto sprite = engine::Sprite::Whole(std::move(canvas).ToTexture("built-in back"), "built-in back");
    return sprite;
}

} // namespace

std::shared_ptr<PokerThemeConfig> BuiltInPokerFaces::Faces()
{
    // Made again if someone disposed it (by making it the set in use and then replacing it).
    static std::shared_ptr<PokerThemeConfig> faces;
    if (!faces || !faces->HasSheet())
        faces = MakeFaces();
    // The static keeps its own share, so the reference FacesToDraw takes from the returned pointer
    // outlives that pointer.
    return faces;
}

std::shared_ptr<engine::Sprite> BuiltInPokerFaces::Back()
{
    // Made at the first call and kept for the rest of the run, so cards share one texture.
    static std::shared_ptr<engine::Sprite> back = MakeBack();
    return back;
}
