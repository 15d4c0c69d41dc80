#pragma once
// What the scene needs of a drawing backend: coloured, textured triangles in
// window pixels (y down, as the window shows them), an optional clip
// rectangle, and a read-back for screenshots.
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Texture;

struct Vertex {
    Vec2 position; // window pixels, y down
    Color color;
    Vec2 uv; // 0..1 across the texture, v down
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual Vec2 OutputSize() const = 0;
    virtual void Begin(Color clear) = 0;
    // Begins a frame that redraws only `region` (window pixels, y down) over
    // the last frame; only offered when KeepsLastFrame(). Called again before
    // End, it adds another region to the same frame.
    virtual void BeginRegion(Color clear, Rect region)
    {
        (void)region;
        Begin(clear);
    }
    // Whether the last frame's pixels are still there at the next Begin
    // (a software surface), so a frame may redraw only what changed.
    virtual bool KeepsLastFrame() const { return false; }
    // Changes whenever the kept frame is lost (a new renderer, a new surface),
    // so that the next frame is drawn whole.
    virtual uint64_t SurfaceGeneration() const { return 0; }
    // `texture` null draws flat colour. Indices are triangles.
    virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    // Clip in window pixels (y down); nullopt clips nothing.
    virtual void SetClip(std::optional<Rect> clip) = 0;
    virtual void End() = 0;
    // How many draws so far may come out differently where a clip cuts them (a
    // scaled copy samples from where the cut falls); a frame redrawn in parts
    // keeps the graphics that made them whole.
    virtual uint64_t ClipSensitiveDraws() const { return 0; }
    // The last finished picture as RGBA8, row 0 at the top.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
};

} // namespace engine
