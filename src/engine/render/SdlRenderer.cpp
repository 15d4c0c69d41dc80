#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

std::atomic<uint64_t> gNextRendererId{1};

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

} // namespace

// The uploaded copy of a Texture. It frees the SDL texture only while the
// renderer that made it lives; SDL_DestroyRenderer frees the rest.
struct SdlRenderer::TextureData final : Texture::BackendData {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<char> rendererAlive;
    uint64_t rendererId = 0;
    int width = 0, height = 0;

    ~TextureData() override
    {
        if (texture && !rendererAlive.expired())
            SDL_DestroyTexture(texture);
    }
};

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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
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
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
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
        data = fresh.get();
        texture.backend = std::move(fresh);
    }
    SDL_UpdateTexture(data->texture, nullptr, texture.Pixels().data(), w * 4);
    data->version = texture.Version();
    ++uploads_;
    return data->texture;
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
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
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
