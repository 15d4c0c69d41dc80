// A turned, mirrored, tinted or clipped picture drawn by the software renderer
// lands where SDL's own turned copy (SDL_RenderCopyEx about the rectangle's
// centre) puts it, with the same colours.
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/TurnedBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The canvas leaves room for every turn: at the largest scale used, 1.5, the picture is 144 by 96,
// so its corners lie about 87 pixels from the centre, within the 100 available.
constexpr int kSize = 200;
constexpr int kTw = 96, kTh = 64;
constexpr SDL_Color kClear{40, 80, 120, 255};

// Four quadrants of different colours, so a turn the wrong way, a mirror or a
// shifted centre moves them; the bottom-right one is half transparent.
const uint8_t kQuadrants[4][4] = {{220, 30, 30, 255}, {30, 200, 60, 255}, {40, 40, 230, 255}, {250, 220, 20, 128}};

std::vector<uint8_t> QuadrantPixels()
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kTh; ++y)
        for (int x = 0; x < kTw; ++x) {
            // The lower half adds 2 and the right half adds 1, so x = 50, y = 10 picks quadrant 1.
            const uint8_t* c = kQuadrants[(y >= kTh / 2) * 2 + (x >= kTw / 2)];
            rgba.insert(rgba.end(), c, c + 4);
        }
    return rgba;
}

// One way of drawing the picture, given to both renderers. The defaults let a case name only what
// differs from a plain opaque picture at its natural size.
struct Case {
    const char* what;
    float angle; // degrees, clockwise on the screen
    float scale = 1;
    bool flipX = false, flipY = false;
    // The rectangle's x axis reversed in the geometry instead of in the texture.
    bool mirrored = false;
    Color colour{1, 1, 1, 1};
    std::optional<SDL_Rect> clip = std::nullopt;
};

// Four bytes per pixel in the order R, G, B, A, rows from the top without padding, so pixel i
// starts at byte i * 4.
struct Picture {
    std::vector<uint8_t> rgba; // kSize x kSize
};

// The quad a turned image hands over: bottom-left, top-left, top-right, bottom-right.
std::array<Vertex, 4> Quad(const Case& c)
{
    float w = kTw * c.scale, h = kTh * c.scale;
    double rad = c.angle * M_PI / 180;
    float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    float centre = kSize / 2.0f;
    // Turns a point given relative to the picture's centre and moves it to the canvas centre. With
    // y growing downwards this is clockwise: at 90 degrees the point (48, 0) on the right edge
    // lands at (100, 148), below the centre. Mirroring comes before the turn, so it reverses the
    // picture's own x axis and not the screen's.
    auto at = [&](float lx, float ly) {
        if (c.mirrored)
            lx = -lx;
        return Vec2{centre + lx * cs - ly * sn, centre + lx * sn + ly * cs};
    };
    // A flip swaps the texture coordinates and leaves the corners where they are.
    float u0 = c.flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = c.flipY ? 1.0f : 0.0f, v1 = 1 - v0;
    return {Vertex{at(-w / 2, h / 2), c.colour, {u0, v1}}, Vertex{at(-w / 2, -h / 2), c.colour, {u0, v0}},
            Vertex{at(w / 2, -h / 2), c.colour, {u1, v0}}, Vertex{at(w / 2, h / 2), c.colour, {u1, v1}}};
}

// Two triangles that share the diagonal from bottom-left to top-right.
const int kIndices[6] = {0, 1, 2, 0, 2, 3};

// The case drawn by the engine's renderer.
Picture Ours(const Case& c, const std::shared_ptr<Texture>& texture)
{
    auto renderer = SdlRenderer::Headless(kSize, kSize);
    renderer->Begin({kClear.r / 255.0f, kClear.g / 255.0f, kClear.b / 255.0f, 1});
    if (c.clip)
        renderer->SetClip(Rect{static_cast<float>(c.clip->x), static_cast<float>(c.clip->y),
                               static_cast<float>(c.clip->w), static_cast<float>(c.clip->h)});
    std::array<Vertex, 4> v = Quad(c);
    renderer->DrawTriangles(texture.get(), v.data(), 4, kIndices, 6);
    renderer->End();
    Picture p;
    int pw = 0, ph = 0;
    EXPECT_TRUE(renderer->ReadPixels(pw, ph, p.rgba));
    return p;
}

// The same through SDL's turned copy on a software renderer of its own, of a
// picture flipped beforehand (SDL's flipped turned copies land a pixel off).
Picture Theirs(const Case& c, const std::vector<uint8_t>& upright)
{
    std::vector<uint8_t> pixels(upright.size());
    // Mirroring the geometry before the turn looks the same as flipping the texture across, so
    // either one alone reverses the rows and both together cancel out.
    bool acrossX = c.flipX != c.mirrored;
    for (int y = 0; y < kTh; ++y)
        for (int x = 0; x < kTw; ++x) {
            // For each target pixel, the index of the source pixel it takes: flipped across, the
            // first pixel of a row comes from column 95.
            int from = (c.flipY ? kTh - 1 - y : y) * kTw + (acrossX ? kTw - 1 - x : x);
            std::copy_n(&upright[from * 4], 4, &pixels[(y * kTw + x) * 4]);
        }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTw, kTh);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kTw * 4);
    // The half transparent quadrant and the alpha tint need blending, and linear filtering is set
    // because SDL's default picks the nearest texel.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer, kClear.r, kClear.g, kClear.b, 255);
    SDL_RenderClear(renderer);
    if (c.clip)
        SDL_RenderSetClipRect(renderer, &*c.clip);
    // SDL takes its tints as bytes, so they are rounded: 0.5 becomes 128, 0.25 becomes 64 and 0.6
    // becomes 153.
    auto byte = [](float f) { return static_cast<Uint8>(std::lround(f * 255)); };
    SDL_SetTextureColorMod(texture, byte(c.colour.r), byte(c.colour.g), byte(c.colour.b));
    SDL_SetTextureAlphaMod(texture, byte(c.colour.a));
    float w = kTw * c.scale, h = kTh * c.scale;
    // The rectangle before the turn, centred on the canvas; at scale 1 it starts at (52, 68). The
    // null centre in the call below makes SDL turn it about its own middle, as Quad does.
    SDL_FRect dst{kSize / 2.0f - w / 2, kSize / 2.0f - h / 2, w, h};
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, c.angle, nullptr, SDL_FLIP_NONE);
    SDL_RenderSetClipRect(renderer, nullptr);
    Picture p;
    p.rgba.resize(kSize * kSize * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), kSize * 4);
    // The texture goes before its renderer, and the surface last, because the software renderer
    // draws into it without owning it.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return p;
}

// The largest difference in one colour channel of pixel i. Alpha is left out, as only the visible
// colour matters.
int Difference(const Picture& a, const Picture& b, int i)
{
    int d = 0;
    for (int k = 0; k < 3; ++k)
        d = std::max(d, std::abs(a.rgba[i * 4 + k] - b.rgba[i * 4 + k]));
    return d;
}

// Where the pixels showing one quadrant lie: their count and centre.
struct Blob {
    int count = 0;
    double x = 0, y = 0;
};
Blob Find(const Picture& p, const Case& c, int quadrant)
{
    // The quadrant's colour tinted and laid over the background at its alpha.
    const uint8_t* texel = kQuadrants[quadrant];
    // Works out the colour to look for. The half transparent quadrant, untinted, has an alpha of
    // 128 / 255, so its red is 250 * 0.502 + 40 * 0.498, about 145.
    float alpha = texel[3] / 255.0f * c.colour.a;
    const float tint[3] = {c.colour.r, c.colour.g, c.colour.b};
    const uint8_t clear[3] = {kClear.r, kClear.g, kClear.b};
    float want[3];
    for (int k = 0; k < 3; ++k)
        want[k] = texel[k] * tint[k] * alpha + clear[k] * (1 - alpha);
    Blob blob;
    for (int i = 0; i < kSize * kSize; ++i) {
        float far = 0;
        for (int k = 0; k < 3; ++k)
            far = std::max(far, std::fabs(p.rgba[i * 4 + k] - want[k]));
        // Pixels blended with a neighbour at an edge are mostly further off than this and drop
        // out, which leaves the inside of the quadrant to be measured.
        if (far > 20)
            continue;
        ++blob.count;
        // The index gives the column as remainder and the row as quotient: pixel 405 is at x = 5,
        // y = 2.
        blob.x += i % kSize;
        blob.y += i / kSize;
    }
    // With no matching pixel the centre stays at (0, 0) instead of dividing by zero.
    if (blob.count) {
        blob.x /= blob.count;
        blob.y /= blob.count;
    }
    return blob;
}

} // namespace

TEST(TurnedPicture, LandsWhereSdlsTurnedCopyPutsItWithItsColours)
{
    std::vector<uint8_t> pixels = QuadrantPixels();
    auto texture = std::make_shared<Texture>(kTw, kTh, pixels, "quadrants");
    const Case cases[] = {
        {.what = "upright", .angle = 0},
        {.what = "upright, flipped across", .angle = 0, .flipX = true},
        {.what = "a quarter turn", .angle = 90},
        {.what = "a half turn", .angle = 180},
        {.what = "three quarters", .angle = 270},
        {.what = "an odd angle", .angle = 33},
        {.what = "a fractional angle", .angle = 137.5f},
        {.what = "turned backwards and flipped across", .angle = -59, .flipX = true},
        {.what = "flipped upside down", .angle = 12, .flipY = true},
        {.what = "mirrored by its geometry", .angle = 58, .mirrored = true},
        {.what = "tinted and half transparent", .angle = 45, .colour = {1, 0.5f, 0.25f, 0.6f}},
        {.what = "clipped to a corner", .angle = 200, .clip = SDL_Rect{60, 50, 70, 60}},
        {.what = "shrunk as on a small window", .angle = 20, .scale = 0.75f},
        {.what = "enlarged as on a large window", .angle = 71, .scale = 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture ours = Ours(c, texture), theirs = Theirs(c, pixels);
        // Pixels that differ clearly lie along the edges of the rectangle and of its
        // quadrants, where the two filters sample differently: at most about one
        // pixel's width along them.
        float edges = 3 * (kTw + kTh) * c.scale;
        int off = 0;
        // The comparison counts as 0 or 1, so this adds up the pixels that are clearly different.
        for (int i = 0; i < kSize * kSize; ++i)
            off += Difference(ours, theirs, i) > 60;
        EXPECT_LT(off, edges);
        // The quadrants lie where SDL puts them, to a fraction of a pixel.
        for (int q = 0; q < 4; ++q) {
            Blob mine = Find(ours, c, q), sdl = Find(theirs, c, q);
            // The centre of a few stray pixels would say nothing, so each quadrant must be well
            // visible, also in the clipped case.
            ASSERT_GT(sdl.count, 50) << "quadrant " << q;
            // A whole quadrant at scale 1 has 48 * 32 = 1536 pixels, which allows a difference of
            // about 97. The fixed 20 helps small, clipped pieces, where the edge weighs more.
            EXPECT_NEAR(mine.count, sdl.count, 0.05 * sdl.count + 20) << "quadrant " << q;
            EXPECT_NEAR(mine.x, sdl.x, 0.6) << "quadrant " << q;
            EXPECT_NEAR(mine.y, sdl.y, 0.6) << "quadrant " << q;
        }
    }
}

TEST(TurnedPicture, ASoftwareWindowShowsWhatTheHeadlessRendererDraws)
{
    // The last argument 0 keeps a video driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Must be set before the renderer is made. It is only a hint, so IsSoftware is checked below.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("turned", 0, 0, kSize, kSize, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        // The block makes sure that the renderer and the texture are gone before the window is
        // destroyed.
        auto texture = std::make_shared<Texture>(kTw, kTh, QuadrantPixels(), "quadrants");
        const Case c{.what = "tinted at an odd angle", .angle = 33, .colour = {1, 0.5f, 0.25f, 0.6f}};
        auto renderer = SdlRenderer::ForWindow(window);
        ASSERT_TRUE(renderer && renderer->IsSoftware());
        renderer->Begin({kClear.r / 255.0f, kClear.g / 255.0f, kClear.b / 255.0f, 1});
        std::array<Vertex, 4> v = Quad(c);
        renderer->DrawTriangles(texture.get(), v.data(), 4, kIndices, 6);
        renderer->End();
        Picture headless = Ours(c, texture);
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        // The loops below read a full kSize square, so a window of another size has to stop the
        // test here.
        ASSERT_TRUE(shown && shown->w == kSize && shown->h == kSize);
        int worst = 0, drawn = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                uint32_t word;
                // Rows are reached by the surface's pitch, which may be more than width * 4. The
                // copy reads the four bytes as one word without relying on alignment.
                std::memcpy(&word, static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch + x * 4, 4);
                uint8_t rgb[3];
                // The window's channel order is not fixed, so SDL unpacks the word by the
                // surface's own format.
                SDL_GetRGB(word, shown->format, &rgb[0], &rgb[1], &rgb[2]);
                const uint8_t* want = &headless.rgba[(y * kSize + x) * 4];
                drawn += rgb[0] != kClear.r || rgb[1] != kClear.g || rgb[2] != kClear.b;
                for (int k = 0; k < 3; ++k)
                    worst = std::max(worst, std::abs(rgb[k] - want[k]));
            }
        // At least half of the picture's 6144 pixels must differ from the background; otherwise
        // two blank images would agree and pass.
        EXPECT_GT(drawn, kTw * kTh / 2);
        // One step per channel is allowed for rounding.
        EXPECT_LE(worst, 1);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The blit's painters for the usual byte orders and its portable one for any
// other 32-bit layout give the same colours.
TEST(TurnedPicture, EveryPixelLayoutGetsTheSameColours)
{
    struct Layout {
        const char* what;
        int r, g, b, a; // shifts; a -1 when there is no alpha
    };
    const Layout layouts[] = {
        {"X, R, G, B from the high byte", 16, 8, 0, -1},
        {"A, B, G, R from the high byte", 0, 8, 16, 24},
        {"R, G, B, A from the high byte", 24, 16, 8, 0},
    };
    std::vector<uint8_t> texels = QuadrantPixels();
    // Holds a pointer into texels, so that vector must stay alive and unchanged while quads are
    // drawn.
    detail::TurnedBlitSource source{texels.data(), kTw, kTh};
    // Here the angle is in radians and the position is the picture's own top-left corner, unlike
    // in Case, which has degrees and turns about the centre. The edges are vectors from that
    // corner: at angle 0 they are (96, 0) and (0, 64).
    auto quad = [](float angle, Vec2 at, std::array<uint8_t, 4> colour) {
        float cs = std::cos(angle), sn = std::sin(angle);
        detail::TurnedQuad q{};
        q.origin = at;
        q.xEdge = {kTw * cs, kTw * sn};
        q.yEdge = {-kTh * sn, kTh * cs};
        q.uvOrigin = {0, 0};
        q.uvX = {1, 0};
        q.uvY = {0, 1};
        std::copy(colour.begin(), colour.end(), q.colour);
        return q;
    };
    // A plain picture, and over it a tinted, half transparent one.
    const detail::TurnedQuad quads[] = {quad(0.6f, {90, 20}, {255, 255, 255, 255}),
                                        quad(-2.2f, {120, 150}, {255, 128, 64, 153})};
    std::vector<std::vector<uint8_t>> seen;
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        // Packs the opaque background in this layout, with alpha only where there is one. For the
        // first layout that is 40 << 16 | 80 << 8 | 120, or 0x285078.
        uint32_t clear = (uint32_t{kClear.r} << l.r) | (uint32_t{kClear.g} << l.g) | (uint32_t{kClear.b} << l.b) |
                         (l.a >= 0 ? 255u << l.a : 0);
        std::vector<uint32_t> pixels(kSize * kSize, clear);
        // The stride is in bytes while the sizes are in pixels, and the last rectangle lets the
        // blit draw on the whole canvas.
        detail::TurnedBlitTarget target{
            reinterpret_cast<uint8_t*>(pixels.data()), kSize * 4, kSize, kSize, l.r, l.g, l.b, l.a, {0, 0, kSize, kSize}};
        for (const detail::TurnedQuad& q : quads)
            detail::BlitTurnedQuad(target, source, q);
        std::vector<uint8_t> rgb;
        for (uint32_t p : pixels) {
            // Shifting by the layout's own amounts brings every result into the same R, G, B
            // order, so they can be compared byte by byte.
            rgb.insert(rgb.end(), {uint8_t(p >> l.r), uint8_t(p >> l.g), uint8_t(p >> l.b)});
            if (l.a >= 0) {
                EXPECT_EQ(uint8_t(p >> l.a), 255) << "drawn over an opaque pixel, it stays opaque";
            }
        }
        seen.push_back(std::move(rgb));
    }
    int changed = 0;
    for (size_t i = 0; i < seen[0].size(); i += 3)
        changed += seen[0][i] != kClear.r || seen[0][i + 1] != kClear.g || seen[0][i + 2] != kClear.b;
    // More than the 6144 pixels of one picture, so the second one must have been drawn as well.
    // Without this, blits that drew nothing would agree with each other.
    EXPECT_GT(changed, kTw * kTh);
    // The first layout serves as the reference for the others, with one step per channel allowed
    // for rounding.
    for (size_t k = 1; k < seen.size(); ++k) {
        int worst = 0;
        for (size_t i = 0; i < seen[0].size(); ++i)
            worst = std::max(worst, std::abs(seen[k][i] - seen[0][i]));
        EXPECT_LE(worst, 1) << layouts[k].what;
    }
}
