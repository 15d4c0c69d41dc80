#pragma once
// Handed to each Graphic while the scene is drawn: turns world geometry into
// renderer triangles, with the opacity and clip of the objects above it.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <vector>

namespace engine {

class Texture;

class DrawContext {
public:
    DrawContext(Renderer& renderer, Vec2 screenSize) : renderer_(renderer), screenSize_(screenSize) {}

    Renderer& GetRenderer() { return renderer_; }
    // Opacity of the canvas groups above the graphic being drawn.
    float alpha = 1;
    // The clip of the masks above it, in world pixels.
    std::optional<Rect> clip;

    // corners: bottom-left, top-left, top-right, bottom-right in world pixels;
    // uv: the texture's part, 0..1 with v down (x, y = top-left).
    void DrawQuad(const Texture* texture, const Rect& uv, const Vec2 corners[4], Color color);
    // Vertices in world pixels; converted in place to window pixels.
    void DrawMesh(const Texture* texture, std::vector<Vertex>& vertices, const std::vector<int>& indices);

    Vec2 ToScreen(Vec2 world) const { return {world.x, screenSize_.y - world.y}; }
    void ApplyClip();

private:
    Renderer& renderer_;
    Vec2 screenSize_;
    std::optional<Rect> appliedClip_;
    bool clipApplied_ = false;
};

} // namespace engine
