#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/TurnedBlit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace engine {
namespace {

std::atomic<uint64_t> gNextRendererId{1};
std::atomic<int64_t> gUploadedBytes{0};
// Scaled copies kept for pictures drawn again and again at one size (cards).
std::atomic<int64_t> gScaledBytes{0};
constexpr int64_t kScaledBudget = 8 << 20;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

} // namespace

// The uploaded copy of a Texture. It frees the SDL texture only while the
// renderer that made it lives; SDL_DestroyRenderer frees the rest.
struct SdlRenderer::TextureData final : Texture::BackendData {
    SDL_Texture* texture = nullptr;
    // A half-size copy for pictures drawn at half their size or less (a
    // portrait phone shows the 1080-wide layout at about half), so the
    // software path copies instead of filtering every frame.
    SDL_Texture* half = nullptr;
    uint64_t halfVersion = 0;
    std::weak_ptr<char> rendererAlive;
    uint64_t rendererId = 0;
    int width = 0, height = 0;
    // A streaming texture of a software renderer: its pixels read back with a lock.
    bool readable = false;
    // Every pixel fully opaque: drawn without blending while its alpha is whole.
    bool opaque = false;
    // Parts of the picture found to be one colour (a panel's middle, a bar's
    // body), by source rectangle: the software path fills those instead of
    // filtering them pixel by pixel when they are stretched.
    std::map<std::array<int, 4>, std::optional<SDL_Color>> uniform;
    // Copies scaled once to the size a part of the picture is drawn at, by
    // {from the half copy, source x, y, w, h, drawn w, h}; made the second time
    // that size is drawn, so an animated size makes none.
    using ScaledKey = std::array<int, 7>;
    std::map<ScaledKey, SDL_Texture*> scaled;
    std::set<ScaledKey> scaledSeen;
    int64_t scaledBytes = 0;

    void DropScaled()
    {
        if (!rendererAlive.expired())
            for (auto& [key, copy] : scaled)
                SDL_DestroyTexture(copy);
        scaled.clear();
        scaledSeen.clear();
        gScaledBytes -= scaledBytes;
        gUploadedBytes -= scaledBytes;
        scaledBytes = 0;
    }

    int64_t bytes = 0; // of the texture and its half copy, as counted in gUploadedBytes

    void Count(int64_t now)
    {
        gUploadedBytes += now - bytes;
        bytes = now;
    }

    ~TextureData() override
    {
        DropScaled();
        Count(0);
        if (rendererAlive.expired())
            return;
        if (texture)
            SDL_DestroyTexture(texture);
        if (half)
            SDL_DestroyTexture(half);
    }
};

namespace {

// Each pixel the average of a 2 x 2 block, colours weighted by their alpha.
std::vector<uint8_t> HalveRgba(const uint8_t* src, int pitch, int w, int h, int& hw, int& hh)
{
    hw = (w + 1) / 2;
    hh = (h + 1) / 2;
    std::vector<uint8_t> out(static_cast<size_t>(hw) * hh * 4);
    for (int y = 0; y < hh; ++y)
        for (int x = 0; x < hw; ++x) {
            unsigned sum[4] = {0, 0, 0, 0}, weight = 0, count = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = std::min(2 * x + dx, w - 1), sy = std::min(2 * y + dy, h - 1);
                    const uint8_t* p = src + static_cast<size_t>(sy) * pitch + static_cast<size_t>(sx) * 4;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                    weight += p[3];
                    ++count;
                }
            uint8_t* q = &out[(static_cast<size_t>(y) * hw + x) * 4];
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<uint8_t>(weight ? sum[c] / weight : 0);
            q[3] = static_cast<uint8_t>(sum[3] / count);
        }
    return out;
}

} // namespace

bool SdlRenderer::IsOpaque(const Texture& texture)
{
    auto* data = dynamic_cast<TextureData*>(texture.backend.get());
    return data && data->opaque;
}

SDL_Texture* SdlRenderer::HalfOf(const Texture& texture)
{
    auto* data = dynamic_cast<TextureData*>(texture.backend.get());
    if (!data || texture.Width() < 4 || texture.Height() < 4)
        return nullptr;
    if (data->half && data->halfVersion == texture.Version())
        return data->half;
    int hw = 0, hh = 0;
    std::vector<uint8_t> pixels;
    ReadPixelsOf(texture, [&](const uint8_t* texels, int pitch) {
        pixels = HalveRgba(texels, pitch, texture.Width(), texture.Height(), hw, hh);
    });
    if (!data->half) {
        data->half = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, hw, hh);
        if (!data->half)
            return nullptr;
        SDL_SetTextureBlendMode(data->half, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(data->half, SDL_ScaleModeLinear);
        data->Count(data->bytes + static_cast<int64_t>(hw) * hh * 4);
    }
    SDL_UpdateTexture(data->half, nullptr, pixels.data(), hw * 4);
    data->halfVersion = texture.Version();
    return data->half;
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window)
{
    if (!window)
        return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r->renderer_) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            LogWarning("renderer: no accelerated renderer (", SDL_GetError(), "), drawing in software");
        }
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        r->software_ = true;
    }
    if (!r->renderer_) {
        LogError("renderer: cannot make a renderer for the window: ", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        r->software_ = true;
    r->id_ = gNextRendererId++;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Headless(int width, int height)
{
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->software_ = true;
    if (!r->Resize(width, height))
        return nullptr;
    return r;
}

SdlRenderer::~SdlRenderer()
{
    alive_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

bool SdlRenderer::Resize(int width, int height)
{
    if (window_ || width <= 0 || height <= 0)
        return false;
    if (surface_ && surface_->w == width && surface_->h == height)
        return true;
    // The format of a desktop window's surface, which SDL blends and fills on its fast paths.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        LogError("renderer: cannot make a ", width, "x", height, " surface: ", SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        LogError("renderer: cannot make a software renderer: ", SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    // Textures uploaded to the old renderer die with it; a new token tells them.
    alive_ = std::make_shared<char>(0);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    id_ = gNextRendererId++;
    hasFrame_ = false;
    return true;
}

Vec2 SdlRenderer::OutputSize() const
{
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::Begin(Color clear)
{
    regions_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::BeginRegion(Color clear, Rect region)
{
    // The clip's whole pixels are all that this frame can change.
    SetClip(region);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    Rect drawn{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
               static_cast<float>(clip.h)};
    regions_.push_back(drawn);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{region.x, region.y, region.width, region.height};
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void* SdlRenderer::Upload(const Texture& texture)
{
    auto* data = dynamic_cast<TextureData*>(texture.backend.get());
    bool ours = data && data->rendererId == id_ && !data->rendererAlive.expired();
    if (ours && data->version == texture.Version())
        return data->texture;
    int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0)
        return nullptr;
    if (!ours || data->width != w || data->height != h) {
        // A software renderer's streaming texture is a surface it can read back, so the picture
        // needs no second copy in memory beside it.
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                              software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
        if (!made) {
            LogWarning("renderer: cannot upload texture ", texture.Name(), " (", w, "x", h, "): ", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        auto fresh = std::make_unique<TextureData>();
        fresh->texture = made;
        fresh->rendererAlive = alive_;
        fresh->rendererId = id_;
        fresh->width = w;
        fresh->height = h;
        fresh->readable = software_;
        fresh->Count(static_cast<int64_t>(w) * h * 4);
        data = fresh.get();
        texture.backend = std::move(fresh);
    }
    SDL_UpdateTexture(data->texture, nullptr, texture.Pixels().data(), w * 4);
    data->version = texture.Version();
    data->uniform.clear();
    data->DropScaled();
    data->opaque = true;
    const std::vector<uint8_t>& pixels = texture.Pixels();
    for (size_t i = 3; i < pixels.size() && data->opaque; i += 4)
        data->opaque = pixels[i] == 255;
    ++uploads_;
    texture.ReleasePixels();
    return data->texture;
}

bool SdlRenderer::DrawQuadAsCopy(const Texture* texture, void* sdlTexture, const Vertex* vertices, const int* q)
{
    // q = {a, b, c, a, c, d}: a bottom-left, b top-left, c top-right, d bottom-right.
    if (q[3] != q[0] || q[4] != q[2])
        return false;
    const Vertex& a = vertices[q[0]];
    const Vertex& b = vertices[q[1]];
    const Vertex& c = vertices[q[2]];
    const Vertex& d = vertices[q[5]];
    if (!(a.color == b.color && a.color == c.color && a.color == d.color))
        return false;
    Vec2 along = d.position - a.position; // the rectangle's x axis
    Vec2 up = b.position - a.position;    // its y axis
    Vec2 far = c.position - a.position;
    constexpr float kSlack = 0.01f;
    float w = along.Length(), h = up.Length();
    if (w < kSlack || h < kSlack)
        return true; // nothing to see
    if (std::fabs(along.x * up.x + along.y * up.y) > kSlack * w * h || (far - along - up).Length() > kSlack * (w + h))
        return false; // skewed: not a rectangle
    SDL_Color colour = ToSdl(a.color);
    Vec2 centre = (a.position + c.position) * 0.5f;
    double angle = std::atan2(along.y, along.x) * 57.29577951308232;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    // Screen y points down: an unmirrored rectangle's y axis turns counter-clockwise from its x axis.
    bool mirrored = along.x * up.y - along.y * up.x > 0;
    if (!sdlTexture) {
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        if (std::fabs(angle) < 0.01 || std::fabs(std::fabs(angle) - 180) < 0.01) {
            SDL_RenderFillRectF(renderer_, &dst);
            return true;
        }
        return false;
    }
    // Turned pieces of small pictures go to the triangle filler, which joins
    // neighbouring pieces without seams; only large pictures need the copy.
    bool turned = std::fmod(std::fabs(angle), 90.0) > 0.01;
    if (turned && texture->Width() <= 1024 && texture->Height() <= 1024)
        return false;
    // The texture part must be an upright rectangle in texture space too.
    if (a.uv.x != b.uv.x || b.uv.y != c.uv.y || c.uv.x != d.uv.x || a.uv.y != d.uv.y)
        return false;
    float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    float u0 = std::min(b.uv.x, c.uv.x), u1 = std::max(b.uv.x, c.uv.x);
    float v0 = std::min(b.uv.y, a.uv.y), v1 = std::max(b.uv.y, a.uv.y);
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                 static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
    if (src.w <= 0 || src.h <= 0)
        return true;
    int flip = SDL_FLIP_NONE;
    if (mirrored)
        flip |= SDL_FLIP_VERTICAL;
    if (b.uv.x > c.uv.x)
        flip ^= SDL_FLIP_HORIZONTAL;
    if (b.uv.y > a.uv.y)
        flip ^= SDL_FLIP_VERTICAL;
    auto* t = static_cast<SDL_Texture*>(sdlTexture);
    SDL_SetTextureColorMod(t, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(t, colour.a);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

SDL_Surface* SdlRenderer::SoftwareTarget()
{
    if (!software_ || SDL_GetRenderTarget(renderer_))
        return nullptr;
    // The software renderer of a window draws into the window's surface.
    SDL_Surface* target = surface_ ? surface_ : SDL_GetWindowSurface(window_);
    if (!target || target->format->BytesPerPixel != 4 || target->format->Rloss || target->format->Gloss ||
        target->format->Bloss)
        return nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    if (w != target->w || h != target->h || sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0 ||
        viewport.w != w || viewport.h != h)
        return nullptr;
    return target;
}

bool SdlRenderer::BlitTurned(const Texture& texture, const Vertex* v, const int* q)
{
    // q = {a, b, c, a, c, d}: a bottom-left, b top-left, c top-right, d bottom-right.
    if (q[3] != q[0] || q[4] != q[2])
        return false;
    for (int k = 0; k < 6; ++k)
        if (q[k] < 0 || q[k] > 3)
            return false;
    const Vertex &a = v[q[0]], &b = v[q[1]], &c = v[q[2]], &d = v[q[5]];
    if (!(a.color == b.color && a.color == c.color && a.color == d.color))
        return false;
    // An affine picture: a parallelogram on the screen and in the texture alike.
    constexpr float kSlack = 0.01f;
    if ((a.position + c.position - b.position - d.position).Length() > kSlack ||
        (a.uv + c.uv - b.uv - d.uv).Length() > 1e-5f)
        return false;
    // Upright pictures stay copies, which SDL does exactly at 1:1.
    if (std::fabs(c.position.y - b.position.y) < kSlack && std::fabs(a.position.x - b.position.x) < kSlack)
        return false;
    const std::vector<uint8_t>& pixels = texture.Pixels();
    if (pixels.size() != static_cast<size_t>(texture.Width()) * texture.Height() * 4)
        return false;
    SDL_Surface* target = SoftwareTarget();
    if (!target)
        return false;
    // What the renderer has queued lies under this picture.
    SDL_RenderFlush(renderer_);
    detail::TurnedBlitTarget to{};
    to.pitch = target->pitch;
    to.width = target->w;
    to.height = target->h;
    to.rShift = target->format->Rshift;
    to.gShift = target->format->Gshift;
    to.bShift = target->format->Bshift;
    to.aShift = target->format->Amask ? target->format->Ashift : -1;
    to.clip[0] = 0;
    to.clip[1] = 0;
    to.clip[2] = target->w;
    to.clip[3] = target->h;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        to.clip[0] = clip.x;
        to.clip[1] = clip.y;
        to.clip[2] = clip.x + clip.w;
        to.clip[3] = clip.y + clip.h;
    }
    detail::TurnedQuad quad{};
    quad.origin = b.position;
    quad.xEdge = c.position - b.position;
    quad.yEdge = a.position - b.position;
    quad.uvOrigin = b.uv;
    quad.uvX = c.uv - b.uv;
    quad.uvY = a.uv - b.uv;
    SDL_Color colour = ToSdl(a.color);
    quad.colour[0] = colour.r;
    quad.colour[1] = colour.g;
    quad.colour[2] = colour.b;
    quad.colour[3] = colour.a;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return false;
    to.pixels = static_cast<uint8_t*>(target->pixels);
    detail::BlitTurnedQuad(to, {pixels.data(), texture.Width(), texture.Height()}, quad);
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    return true;
}

namespace {

// A quad as DrawContext makes them (bottom-left, top-left, top-right,
// bottom-right, two triangles), upright, one colour, its uv upright too.
bool IsUprightQuad(const Vertex* v, const int* i, int base)
{
    static const int kPattern[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k)
        if (i[k] != base + kPattern[k])
            return false;
    const Vertex* q = v + base;
    return q[0].position.x == q[1].position.x && q[2].position.x == q[3].position.x &&
           q[1].position.y == q[2].position.y && q[0].position.y == q[3].position.y && q[0].uv.x == q[1].uv.x &&
           q[2].uv.x == q[3].uv.x && q[1].uv.y == q[2].uv.y && q[0].uv.y == q[3].uv.y && q[0].color == q[1].color &&
           q[0].color == q[2].color && q[0].color == q[3].color;
}

bool WholeTexel(float v, int& out)
{
    float r = std::round(v);
    if (std::fabs(v - r) > 1e-3f)
        return false;
    out = static_cast<int>(r);
    return true;
}

} // namespace

std::optional<SDL_Color> SdlRenderer::UniformColour(const Texture& texture, const SDL_Rect& src)
{
    auto* data = dynamic_cast<TextureData*>(texture.backend.get());
    if (!data || src.x < 0 || src.y < 0 || src.x + src.w > texture.Width() || src.y + src.h > texture.Height())
        return std::nullopt;
    std::array<int, 4> key{src.x, src.y, src.w, src.h};
    if (auto it = data->uniform.find(key); it != data->uniform.end())
        return it->second;
    std::optional<SDL_Color> colour;
    ReadPixelsOf(texture, [&](const uint8_t* pixels, int pitch) {
        auto at = [&](int x, int y) { return pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4; };
        const uint8_t* first = at(src.x, src.y);
        bool same = true;
        for (int y = src.y; y < src.y + src.h && same; ++y) {
            const uint8_t* row = at(src.x, y);
            for (int x = 0; x < src.w * 4 && same; ++x)
                same = row[x] == first[x % 4];
        }
        if (same)
            colour = SDL_Color{first[0], first[1], first[2], first[3]};
    });
    data->uniform.emplace(key, colour);
    return colour;
}

void SdlRenderer::ReadPixelsOf(const Texture& texture, const std::function<void(const uint8_t*, int)>& read)
{
    auto* data = dynamic_cast<TextureData*>(texture.backend.get());
    if (!texture.HoldsPixels() && data && data->readable && data->rendererId == id_ && !data->rendererAlive.expired()) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(data->texture, nullptr, &pixels, &pitch) == 0) {
            read(static_cast<const uint8_t*>(pixels), pitch);
            SDL_UnlockTexture(data->texture);
            return;
        }
    }
    // Made again from the source when released, and let go again after.
    bool held = texture.HoldsPixels();
    read(texture.Pixels().data(), texture.Width() * 4);
    if (!held)
        texture.ReleasePixels();
}

bool SdlRenderer::DrawUprightQuads(const Texture* source, SDL_Texture* texture, int textureWidth, int textureHeight,
                                   const Vertex* vertices, int vertexCount, const int* indices, int indexCount)
{
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6)
        return false;
    struct Copy {
        SDL_Rect src;
        SDL_FRect dst;
        SDL_RendererFlip flip;
        SDL_Color color;
    };
    std::vector<Copy> copies;
    for (int q = 0; q < vertexCount / 4; ++q) {
        if (!IsUprightQuad(vertices, indices + q * 6, q * 4))
            return false;
        const Vertex* v = vertices + q * 4;
        Copy c{};
        float x0 = v[1].position.x, x1 = v[2].position.x, y0 = v[1].position.y, y1 = v[0].position.y;
        int flip = SDL_FLIP_NONE;
        if (x1 < x0) {
            std::swap(x0, x1);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (y1 < y0) {
            std::swap(y0, y1);
            flip |= SDL_FLIP_VERTICAL;
        }
        // Each edge goes to the nearest pixel boundary, so neighbouring quads (the
        // cells of a nine-slice at a fractional scale) share it instead of leaving a
        // gap where the renderer would cut both sizes down to whole pixels.
        x0 = std::round(x0);
        x1 = std::round(x1);
        y0 = std::round(y0);
        y1 = std::round(y1);
        c.dst = {x0, y0, x1 - x0, y1 - y0};
        if (texture) {
            float u0 = v[1].uv.x, u1 = v[2].uv.x, t0 = v[1].uv.y, t1 = v[0].uv.y;
            if (u1 < u0) {
                std::swap(u0, u1);
                flip ^= SDL_FLIP_HORIZONTAL;
            }
            if (t1 < t0) {
                std::swap(t0, t1);
                flip ^= SDL_FLIP_VERTICAL;
            }
            int sx0, sx1, sy0, sy1;
            if (!WholeTexel(u0 * textureWidth, sx0) || !WholeTexel(u1 * textureWidth, sx1) ||
                !WholeTexel(t0 * textureHeight, sy0) || !WholeTexel(t1 * textureHeight, sy1))
                return false;
            c.src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
            if (c.src.w <= 0 || c.src.h <= 0)
                return false;
        }
        c.flip = static_cast<SDL_RendererFlip>(flip);
        c.color = ToSdl(v[0].color);
        copies.push_back(c);
    }
    for (const Copy& c : copies) {
        if (c.dst.w <= 0 || c.dst.h <= 0)
            continue;
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer_, &c.dst);
            continue;
        }
        bool stretched = c.dst.w != c.src.w || c.dst.h != c.src.h;
        if (software_ && source && stretched)
            if (std::optional<SDL_Color> one = UniformColour(*source, c.src)) {
                // Filtering one colour gives that colour: a fill costs a fraction of the filter.
                SDL_Color fill{
                    static_cast<Uint8>(one->r * c.color.r / 255), static_cast<Uint8>(one->g * c.color.g / 255),
                    static_cast<Uint8>(one->b * c.color.b / 255), static_cast<Uint8>(one->a * c.color.a / 255)};
                if (fill.a == 0)
                    continue;
                SDL_SetRenderDrawBlendMode(renderer_, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
                SDL_RenderFillRectF(renderer_, &c.dst);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                continue;
            }
        SDL_Texture* from = texture;
        SDL_Rect src = c.src;
        if (source && c.dst.w <= src.w * 0.6f && c.dst.h <= src.h * 0.6f)
            if (SDL_Texture* half = HalfOf(*source)) {
                from = half;
                src = {src.x / 2, src.y / 2, std::max(1, (src.x + src.w + 1) / 2 - src.x / 2),
                       std::max(1, (src.y + src.h + 1) / 2 - src.y / 2)};
            }
        int dw = static_cast<int>(c.dst.w), dh = static_cast<int>(c.dst.h);
        if ((dw != src.w || dh != src.h) && software_ && source && c.flip == SDL_FLIP_NONE)
            if (SDL_Texture* ready = ScaledCopy(*source, from, from != texture, src, dw, dh)) {
                from = ready;
                src = {0, 0, dw, dh};
            }
        // A scaled copy cut by a clip samples from where the cut falls.
        if (dw != src.w || dh != src.h)
            ++clipSensitiveDraws_;
        SDL_SetTextureColorMod(from, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(from, c.color.a);
        // An opaque picture at full alpha covers what is under it: no blending to compute.
        bool cover = source && c.color.a == 255 && IsOpaque(*source);
        if (cover)
            SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        if (c.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, from, &src, &c.dst);
        else
            SDL_RenderCopyExF(renderer_, from, &src, &c.dst, 0, nullptr, c.flip);
        if (cover)
            SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
        if (from != texture) {
            SDL_SetTextureColorMod(from, 255, 255, 255);
            SDL_SetTextureAlphaMod(from, 255);
        }
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    return true;
}

void SdlRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0)
        return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = static_cast<SDL_Texture*>(Upload(*texture));
        if (!sdlTexture)
            return;
    }
    // Upright quads go as copies: exact at 1:1 and filtered when scaled, the same
    // in software as on the GPU, where the software triangle filler is neither.
    if (DrawUprightQuads(texture, sdlTexture, texture ? texture->Width() : 0, texture ? texture->Height() : 0, vertices,
                         vertexCount, indices, indexCount))
        return;
    if (sdlTexture)
        ++clipSensitiveDraws_; // turned copies and the triangle filler are not checked under clips
    if (software_ && sdlTexture && vertexCount == 4 && indexCount == 6 && BlitTurned(*texture, vertices, indices))
        return;
    // Turned or mirrored rectangles still go as copies one by one: the software
    // triangle filler misreads large textures (garbage, even crashes).
    std::vector<int> rest;
    for (int i = 0; i + 6 <= indexCount; i += 6) {
        bool inRange = true;
        for (int k = 0; k < 6; ++k)
            inRange &= indices[i + k] >= 0 && indices[i + k] < vertexCount;
        if (!inRange || !DrawQuadAsCopy(texture, sdlTexture, vertices, indices + i))
            rest.insert(rest.end(), indices + i, indices + i + 6);
    }
    for (int i = indexCount - indexCount % 6; i < indexCount; ++i)
        rest.push_back(indices[i]);
    if (sdlTexture) {
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
    }
    if (rest.empty())
        return;
    indices = rest.data();
    indexCount = static_cast<int>(rest.size());
    std::vector<SDL_Vertex> converted(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        converted[i].position = {v.position.x, v.position.y};
        converted[i].color = ToSdl(v.color);
        converted[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (SDL_RenderGeometry(renderer_, sdlTexture, converted.data(), vertexCount, indices, indexCount) != 0) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            LogWarning("renderer: SDL_RenderGeometry failed: ", SDL_GetError());
        }
    }
}

int64_t SdlRenderer::UploadedBytes() { return gUploadedBytes; }

void SdlRenderer::SetClip(std::optional<Rect> clip)
{
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels whose centres lie inside the clip.
    int x0 = static_cast<int>(std::lround(clip->x));
    int y0 = static_cast<int>(std::lround(clip->y));
    int x1 = static_cast<int>(std::lround(clip->x + clip->width));
    int y1 = static_cast<int>(std::lround(clip->y + clip->height));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) {
        // SDL reads an empty clip as no clip at all; clip to a pixel outside instead.
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* SdlRenderer::ScaledCopy(const Texture& source, SDL_Texture* from, bool fromHalf, const SDL_Rect& src,
                                     int width, int height)
{
    auto* data = dynamic_cast<TextureData*>(source.backend.get());
    if (!data || width <= 0 || height <= 0)
        return nullptr;
    TextureData::ScaledKey key{fromHalf ? 1 : 0, src.x, src.y, src.w, src.h, width, height};
    if (auto it = data->scaled.find(key); it != data->scaled.end())
        return it->second;
    int64_t bytes = static_cast<int64_t>(width) * height * 4;
    bool firstTime = data->scaledSeen.insert(key).second;
    if (firstTime || gScaledBytes + bytes > kScaledBudget)
        return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made)
        return nullptr;
    // The renderer's own filter at the whole size: the same pixels as a scaled
    // copy drawn straight, and a plain copy from then on, whatever cuts it.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, made);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_Rect whole{0, 0, width, height};
    SDL_RenderCopy(renderer_, from, &src, &whole);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    data->scaled.emplace(key, made);
    data->scaledBytes += bytes;
    gScaledBytes += bytes;
    gUploadedBytes += bytes;
    return made;
}

void SdlRenderer::Capture()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0)
        return;
    frame_.resize(static_cast<size_t>(w) * h * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame_.data(), w * 4) != 0) {
        LogWarning("renderer: cannot read the frame back: ", SDL_GetError());
        hasFrame_ = false;
        return;
    }
    frameWidth_ = w;
    frameHeight_ = h;
    hasFrame_ = true;
}

void SdlRenderer::End()
{
    if (!window_ || capture_)
        Capture();
    presented_.clear();
    std::vector<Rect> regions = std::move(regions_);
    regions_.clear();
    if (window_ && software_ && !regions.empty()) {
        // The software renderer draws straight into the window's surface: once its
        // queue is drawn, only the redrawn rectangles need to go to the X server.
        SDL_RenderFlush(renderer_);
        std::vector<SDL_Rect> rects;
        for (const Rect& region : regions)
            if (region.width > 0 && region.height > 0)
                rects.push_back({static_cast<int>(region.x), static_cast<int>(region.y), static_cast<int>(region.width),
                                 static_cast<int>(region.height)});
        if (rects.empty())
            return;
        if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0) {
            presented_ = std::move(regions);
            return;
        }
    }
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
}

std::optional<Rect> SdlRenderer::LastPresentedArea() const
{
    if (presented_.empty())
        return std::nullopt;
    Rect area = presented_.front();
    for (const Rect& r : presented_)
        area = Rect::Union(area, r);
    return area;
}

bool SdlRenderer::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba)
{
    if (!hasFrame_)
        return false;
    width = frameWidth_;
    height = frameHeight_;
    rgba = frame_;
    return true;
}

bool SdlRenderer::SavePng(const std::string& path)
{
    if (!hasFrame_)
        return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), frameWidth_, frameHeight_, 32, frameWidth_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok)
        LogWarning("renderer: cannot save ", path, ": ", IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine
