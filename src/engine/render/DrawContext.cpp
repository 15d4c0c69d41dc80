/*
 * Converts y-up world geometry to the renderer's y-down window pixels and applies the inherited
 * opacity and clip. Both draw calls bring the renderer's clip up to date before they submit
 * triangles.
 */
#include "engine/render/DrawContext.h"

namespace engine {

void DrawContext::ApplyClip()
{
    std::optional<Rect> screenClip;
    // The rectangle's top edge becomes its y: on a screen 960 high, y 100 with height 200 gives
    // 960 - 300 = 660.
    if (clip)
        screenClip = Rect{clip->x, screenSize_.y - (clip->y + clip->height), clip->width, clip->height};
    // The first call always reaches the renderer, even without a clip, because what it held before
    // is unknown here.
    if (clipApplied_ && screenClip == appliedClip_)
        return;
    renderer_.SetClip(screenClip);
    appliedClip_ = screenClip;
    clipApplied_ = true;
}

void DrawContext::DrawQuad(const Texture* texture, const Rect& uv, const Vec2 corners[4], Color color)
{
    color.a *= alpha;
    if (color.a <= 0)
        return;
    ApplyClip();
    Vertex v[4] = {
        {ToScreen(corners[0]), color, {uv.x, uv.y + uv.height}},
        {ToScreen(corners[1]), color, {uv.x, uv.y}},
        {ToScreen(corners[2]), color, {uv.x + uv.width, uv.y}},
        {ToScreen(corners[3]), color, {uv.x + uv.width, uv.y + uv.height}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer_.DrawTriangles(texture, v, 4, indices, 6);
}

void DrawContext::DrawMesh(const Texture* texture, std::vector<Vertex>& vertices, const std::vector<int>& indices)
{
    if (vertices.empty())
        return;
    ApplyClip();
    // Position and opacity are changed in the caller's array, so it must be filled afresh before
    // another call.
    for (auto& v : vertices) {
        v.position = ToScreen(v.position);
        v.color.a *= alpha;
    }
    renderer_.DrawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()));
}

} // namespace engine
