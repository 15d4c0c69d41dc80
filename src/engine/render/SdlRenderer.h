#pragma once
// The drawing backend over SDL_Renderer: triangles with SDL_RenderGeometry
// (so rotation, scale, vertex colour and alpha blending come for free; upright
// quads go as texture copies, exact at 1:1 in software and on the GPU alike;
// in software a turned picture is blitted straight into the target surface),
// textures uploaded on first use and again when their Version changes, and
// linear filtering for scaled sprites.
//
//   auto renderer = SdlRenderer::ForWindow(window);   // accelerated, else software
//   auto headless = SdlRenderer::Headless(540, 960);  // software onto a surface
//   engine.Render(*headless);
//   headless->SavePng("shot.png");
//
// Both draw the same pictures. Each keeps a copy of its last finished frame
// for ReadPixels and SavePng; a window renderer may switch that off
// (SetFrameCapture(false)), since reading back stalls the GPU. Textures may outlive the renderer: their
// uploaded copy then knows the renderer is gone and frees nothing. A software window shows a frame that
// redrew some regions (BeginRegion) by handing only those rectangles to the window system.
#include "engine/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
    static std::unique_ptr<SdlRenderer> Headless(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vec2 OutputSize() const override;
    void Begin(Color clear) override;
    void BeginRegion(Color clear, Rect region) override;
    bool KeepsLastFrame() const override { return software_; }
    uint64_t SurfaceGeneration() const override { return id_; }
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void SetClip(std::optional<Rect> clip) override;
    void End() override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    uint64_t ClipSensitiveDraws() const override { return clipSensitiveDraws_; }

    // Headless only: a new surface of this size (the next frame draws into it).
    bool Resize(int width, int height);
    // The last finished frame as a PNG file.
    bool SavePng(const std::string& path);
    // Window only: whether every frame is read back for ReadPixels and SavePng (on by default).
    void SetFrameCapture(bool capture) { capture_ = capture; }
    bool IsSoftware() const { return software_; }
    bool IsHeadless() const { return surface_ != nullptr; }
    // How many textures were uploaded (first use or a new Version), for tests.
    int UploadCount() const { return uploads_; }
    // Bytes of the uploaded copies alive (with their half-size copies), for the memory figures.
    static int64_t UploadedBytes();
    // The window rectangle (pixels, y down) the last frame handed to the window system; nullopt for the whole window.
    std::optional<Rect> LastPresentedArea() const;
    // The rectangles themselves; empty for the whole window.
    const std::vector<Rect>& LastPresentedRects() const { return presented_; }

private:
    SdlRenderer() = default;
    struct TextureData;
    void* Upload(const Texture& texture);
    // Draws a mesh of upright quads as texture copies; false (nothing drawn) for any other mesh.
    bool DrawUprightQuads(const Texture* source, SDL_Texture* texture, int textureWidth, int textureHeight,
                          const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    // The half-size copy of an uploaded texture, made on first use.
    SDL_Texture* HalfOf(const Texture& texture);
    // Hands `read` the pixels of an uploaded texture (row pitch in bytes): its own, else the
    // software renderer's copy, else made again from its source.
    void ReadPixelsOf(const Texture& texture, const std::function<void(const uint8_t*, int)>& read);
    // `src` of `from` (the upload of `source` or its half copy) scaled to width x height,
    // kept with the texture once that size is drawn twice; null when not (yet) kept.
    SDL_Texture* ScaledCopy(const Texture& source, SDL_Texture* from, bool fromHalf, const SDL_Rect& src, int width,
                            int height);
    // The one colour of a part of an uploaded texture, if it has only one (kept per part).
    std::optional<SDL_Color> UniformColour(const Texture& texture, const SDL_Rect& src);
    static bool IsOpaque(const Texture& texture);
    void Capture();
    // The surface a software renderer draws into, when pixels may be written there directly.
    SDL_Surface* SoftwareTarget();
    // Draws one textured parallelogram (turned, scaled, mirrored) straight into the
    // software target; false (nothing drawn) when it is not one or there is none.
    bool BlitTurned(const Texture& texture, const Vertex* vertices, const int* indices);
    // Draws one textured or flat quad with the copy functions; false when the
    // quad is not a (possibly rotated or mirrored) rectangle of one colour.
    bool DrawQuadAsCopy(const Texture* texture, void* sdlTexture, const Vertex* v, const int* quad);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t id_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    bool software_ = false;
    bool capture_ = true;
    int uploads_ = 0;
    uint64_t clipSensitiveDraws_ = 0;
    // The window pixels the frame being drawn covers; empty for all of them.
    std::vector<Rect> regions_;
    std::vector<Rect> presented_;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::vector<uint8_t> frame_;
    bool hasFrame_ = false;
};

} // namespace engine
