#pragma once
// Draws a frame on a renderer that keeps its last frame (a software surface)
// by redrawing only what changed. It keeps the last frame's draw list with the
// bounds each graphic may paint. A frame whose tree changed collects the list
// again and compares it with the kept one: graphics that appeared, vanished,
// moved, faded, changed clip or changed order. A frame where only some graphics
// changed their look reuses the list and looks up those graphics alone. The
// bounds found, merged where they overlap a lot, are redrawn one rectangle at a
// time with the graphics that meet them, and handed on as one present.
//
//   PartialRedraw redraw;
//   redraw.Render(engine, renderer, {.treeChanged = true, .graphics = changed, .rects = {}});
//
// Too much changed (half the screen), a new screen size, another renderer or a
// forced redraw draw the whole screen.
#include "engine/core/Math.h"
#include "engine/render/SceneRenderer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class Graphic;
class DrawContext;
class Renderer;
class Texture;

class PartialRedraw {
public:
    struct Changes {
        bool full = false;
        bool treeChanged = false;
        const std::vector<const Graphic*>& graphics; // changed their look
        const std::vector<Rect>& rects;              // world pixels, y up
    };

    void Render(Engine& engine, Renderer& renderer, const Changes& changes);

    // The window rectangles (pixels, y down) the last frame redrew; empty after
    // a full frame or a frame where nothing changed.
    const std::vector<Rect>& LastRegions() const { return regions_; }
    bool LastWasFull() const { return lastFull_; }

    // Past this share of the screen one full redraw is cheaper than the parts.
    static constexpr float kFullShare = 0.5f;
    // At most this many rectangles a frame; more are merged.
    static constexpr size_t kMaxRegions = 8;

private:
    struct Entry {
        DrawItem item;
        Rect bounds; // world pixels the graphic may paint; empty when it paints nothing
        Rect paint;  // the same without the margin for filtering and snapping
        const Texture* texture = nullptr;
        uint64_t textureVersion = 0;
        // Its last drawing was cut-sensitive (see Renderer::ClipSensitiveDraws):
        // no rectangle may cut it. Assumed of a picture until drawn once.
        bool keepWhole = false;
    };
    static Entry Make(const DrawItem& item);

    void DrawFull(Engine& engine, Renderer& renderer);
    void DrawRegions(Engine& engine, Renderer& renderer);
    void Keep(std::vector<Entry> entries);
    void AddDirty(const Rect& world, Vec2 screen);
    // Grows the rectangles over every graphic they would cut that must stay whole.
    void KeepWholeGraphicsWhole(Vec2 screen);
    void DrawEntry(Entry& entry, DrawContext& context, Renderer& renderer);
    static Rect WindowPixels(const Rect& world, Vec2 screen);
    // The window pixels a world rectangle touches, without a margin.
    static Rect WholePixels(const Rect& world, Vec2 screen);

    std::vector<Entry> entries_;
    std::unordered_map<const Graphic*, size_t> index_;
    std::vector<Rect> regions_;
    const Renderer* renderer_ = nullptr;
    uint64_t generation_ = 0;
    Vec2 screen_{-1, -1};
    bool lastFull_ = false;
};

} // namespace engine
