/*
 * Redraws the parts of the window that changed since the last call, or the whole of it. Render
 * keeps an entry for what it last collected, with its bounds, texture and place in the order, and
 * turns differences from the current state into window rectangles in regions_. Those are merged,
 * widened around graphics that can't be cut, and then drawn one by one, or given up for a full
 * draw when they cover too much. entries_ and index_ must be replaced together, and before
 * drawing, since both draw paths walk entries_ in order. World y grows upwards and window y
 * downwards, so rectangles are flipped between the two.
 */
#include "engine/render/PartialRedraw.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {

// Filtering and whole-pixel snapping reach a little past a graphic's rectangle.
constexpr float kEdgeMargin = 2;
// Drawing one more rectangle costs about as much as this many pixels more in one.
constexpr float kRegionCost = 64 * 64;

float Area(const Rect& r) { return r.width * r.height; }

bool IsEmpty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Anything outside the clip becomes the same zero rectangle, so two bounds that are both clipped
// away compare equal.
Rect Clipped(const Rect& r, const DrawItem& item)
{
    Rect in = item.clip ? Rect::Intersect(r, *item.clip) : r;
    return IsEmpty(in) ? Rect{} : in;
}

// Where the graphic's pixels land: its rectangle (a text's picture) and its
// shadows' shifts, before filtering and snapping; empty when it draws nothing.
std::optional<Rect> GeometryBounds(const DrawItem& item)
{
    Rect r = item.worldRect;
    if (auto* text = dynamic_cast<Text*>(item.graphic)) {
        // Texts may draw beyond their rectangle; an empty one draws nothing.
        std::optional<Rect> drawn = text->PreparedWorldBounds();
        if (!drawn)
            return std::nullopt;
        r = *drawn;
    }
    // The largest shift on either axis grows all four sides: an offset of (3, -5) adds 5 on each
    // side, which may be more than the shadow covers but never less.
    float shift = 0;
    for (const Shadow::Pass& pass : Shadow::CollectPasses(*item.graphic->gameObject(), 1))
        shift = std::max(shift, std::max(std::fabs(pass.offset.x), std::fabs(pass.offset.y)));
    return Grown(r, shift);
}

// Positions in `values` of a longest increasing run (not necessarily adjacent).
std::vector<bool> LongestIncreasing(const std::vector<size_t>& values)
{
    std::vector<size_t> tails; // positions: the smallest tail of each run length
    std::vector<long> before(values.size(), -1);
    for (size_t i = 0; i < values.size(); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                   [&](size_t position, size_t value) { return values[position] < value; });
        if (at != tails.begin())
            before[i] = static_cast<long>(*(at - 1));
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(values.size(), false);
    // tails can't be read off as the run, because later values overwrite its earlier slots; the
    // links in before, saved when a value was placed, lead back from the last member to -1.
    for (long i = tails.empty() ? -1 : static_cast<long>(tails.back()); i >= 0; i = before[i])
        kept[i] = true;
    return kept;
}

// Merges rectangles where one rectangle costs no more than two, and down to kMaxRegions.
void Merge(std::vector<Rect>& rects, size_t maxCount)
{
    // Pairwise merging is quadratic; so many changes are one block anyway.
    if (rects.size() > 8 * maxCount) {
        Rect all = rects.front();
        for (const Rect& r : rects)
            all = Rect::Union(all, r);
        rects.assign(1, all);
        return;
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                Rect u = Rect::Union(rects[i], rects[j]);
                // Two 100x100 rectangles 20 apart have a union of 22000, within 20000 + 4096, and
                // become one; 50 apart the union is 25000 and they stay separate.
                if (Area(u) <= Area(rects[i]) + Area(rects[j]) + kRegionCost) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<long>(j));
                    // Ends both loops, since the erase shifted the positions, and starts over: the
                    // larger rectangle may now be worth joining with one already passed.
                    merged = true;
                }
            }
    }
    // Pairs left here all grow by more than kRegionCost, so the cheapest is joined until the count
    // fits. The first pair is taken unconditionally because bestGrowth has no meaningful start
    // value.
    while (rects.size() > maxCount) {
        size_t bestI = 0, bestJ = 1;
        float bestGrowth = 0;
        bool first = true;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                float growth = Area(Rect::Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (first || growth < bestGrowth) {
                    bestI = i, bestJ = j, bestGrowth = growth, first = false;
                }
            }
        rects[bestI] = Rect::Union(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + static_cast<long>(bestJ));
    }
}

} // namespace

// bounds includes the margin and decides what to repaint; paint is the tight area used to tell
// whether a region cuts through the graphic. Both stay empty for a graphic that draws nothing.
PartialRedraw::Entry PartialRedraw::Make(const DrawItem& item)
{
    Entry entry{item, {}, {}};
    if (std::optional<Rect> geometry = GeometryBounds(item)) {
        entry.bounds = Clipped(Grown(*geometry, kEdgeMargin), item);
        entry.paint = Clipped(*geometry, item);
    }
    entry.texture = item.graphic->MainTexture();
    entry.textureVersion = entry.texture ? entry.texture->Version() : 0;
    // Until a draw has shown otherwise, a textured graphic is assumed not to bear cutting;
    // DrawEntry replaces this guess.
    entry.keepWhole = entry.texture != nullptr;
    return entry;
}

// Flips to window rows and clamps to the screen. On a screen 720 high, world {10.5, 100, 20, 30}
// gives columns 8 to 33 and rows 588 to 622. Off screen the result is empty.
Rect PartialRedraw::WindowPixels(const Rect& world, Vec2 screen)
{
    // Whole window pixels, with a margin for filtering at the edges.
    float x0 = std::max(0.0f, std::floor(world.x) - 2);
    float x1 = std::min(screen.x, std::ceil(world.Max().x) + 2);
    float top = std::max(0.0f, std::floor(screen.y - world.Max().y) - 2);
    float bottom = std::min(screen.y, std::ceil(screen.y - world.y) + 2);
    if (x1 <= x0 || bottom <= top)
        return {};
    return {x0, top, x1 - x0, bottom - top};
}

Rect PartialRedraw::WholePixels(const Rect& world, Vec2 screen)
{
    float x0 = std::max(0.0f, std::floor(world.x)), x1 = std::min(screen.x, std::ceil(world.Max().x));
    float top = std::max(0.0f, std::floor(screen.y - world.Max().y));
    float bottom = std::min(screen.y, std::ceil(screen.y - world.y));
    if (x1 <= x0 || bottom <= top)
        return {};
    return {x0, top, x1 - x0, bottom - top};
}

void PartialRedraw::AddDirty(const Rect& world, Vec2 screen)
{
    // Must come before the conversion: the margin would turn a zero rectangle into a 2x2 patch in
    // the bottom left corner.
    if (IsEmpty(world))
        return;
    Rect r = WindowPixels(world, screen);
    if (!IsEmpty(r))
        regions_.push_back(r);
}

// Widens regions until no keepWhole graphic is partly inside one. Growing a region can make it
// touch further graphics, so the passes repeat until nothing changes.
void PartialRedraw::KeepWholeGraphicsWhole(Vec2 screen)
{
    for (bool grown = true; grown;) {
        grown = false;
        for (Rect& region : regions_)
            for (const Entry& entry : entries_) {
                if (!entry.keepWhole || IsEmpty(entry.paint))
                    continue;
                // Tight bounds here: neighbouring cards a pixel apart must not pull each other in.
                Rect world{region.x, screen.y - (region.y + region.height), region.width, region.height};
                if (!entry.paint.Overlaps(world) || Rect::Intersect(entry.paint, world) == entry.paint)
                    continue;
                Rect whole = WholePixels(entry.paint, screen);
                Rect grownRegion = Rect::Union(region, whole);
                // A graphic reaching past the screen never fits inside a region, so the loop ends
                // by this comparison and not by the containment test above.
                if (grownRegion != region) {
                    region = grownRegion;
                    grown = true;
                }
            }
        // Grown regions may now overlap and would draw the same pixels twice. Merging erases
        // elements, so it has to wait until the loop over regions_ is done.
        if (grown)
            Merge(regions_, kMaxRegions);
    }
}

// index_ holds positions in entries_, so it is rebuilt whenever the list is replaced.
void PartialRedraw::Keep(std::vector<Entry> entries)
{
    entries_ = std::move(entries);
    index_.clear();
    index_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i)
        index_.emplace(entries_[i].item.graphic, i);
}

void PartialRedraw::Render(Engine& engine, Renderer& renderer, const Changes& changes)
{
    Vec2 screen = engine.ScreenSize();
    regions_.clear();
    // Partial drawing relies on the pixels of the previous picture, so a first call, another
    // renderer, a new surface or a new size forces a full draw.
    bool full = changes.full || entries_.empty() || &renderer != renderer_ ||
                renderer.SurfaceGeneration() != generation_ || screen != screen_;
    renderer_ = &renderer;
    generation_ = renderer.SurfaceGeneration();
    screen_ = screen;
    if (full) {
        std::vector<Entry> fresh;
        for (const DrawItem& item : SceneRenderer::Collect(engine))
            fresh.push_back(Make(item));
        Keep(std::move(fresh));
        DrawFull(engine, renderer);
        return;
    }

    std::unordered_set<const Graphic*> changed(changes.graphics.begin(), changes.graphics.end());
    if (changes.treeChanged) {
        std::vector<Entry> fresh;
        for (const DrawItem& item : SceneRenderer::Collect(engine)) {
            // Bounds cost a text its layout: an unchanged graphic in the same place keeps its own.
            auto it = index_.find(item.graphic);
            if (it != index_.end() && !changed.count(item.graphic) &&
                entries_[it->second].item.worldRect == item.worldRect && entries_[it->second].item.clip == item.clip) {
                Entry kept = entries_[it->second];
                kept.item = item;
                // The texture is read again even for an unchanged graphic, so that a swapped
                // texture or a new version shows up in the comparison below.
                kept.texture = item.graphic->MainTexture();
                kept.textureVersion = kept.texture ? kept.texture->Version() : 0;
                fresh.push_back(kept);
                continue;
            }
            fresh.push_back(Make(item));
        }
        std::vector<bool> seen(entries_.size(), false);
        // The graphics drawn before and after with the same look, in the new order,
        // by their old places: those out of the old order are redrawn too.
        std::vector<size_t> oldPlaces, newPlaces;
        for (size_t j = 0; j < fresh.size(); ++j) {
            const Entry& now = fresh[j];
            auto it = index_.find(now.item.graphic);
            if (it == index_.end()) {
                AddDirty(now.bounds, screen);
                continue;
            }
            const Entry& was = entries_[it->second];
            seen[it->second] = true;
            // What the last draw found out about cutting holds only while the texture is the same;
            // with another one the guess from Make stands.
            if (was.texture == now.texture)
                fresh[j].keepWhole = was.keepWhole;
            bool same = was.bounds == now.bounds && was.item.alpha == now.item.alpha &&
                        was.item.clip == now.item.clip && was.texture == now.texture &&
                        was.textureVersion == now.textureVersion;
            if (!same || changed.count(now.item.graphic)) {
                // The old place needs clearing and the new one painting; where they overlap, Merge
                // joins them.
                AddDirty(was.bounds, screen);
                AddDirty(now.bounds, screen);
                continue;
            }
            oldPlaces.push_back(it->second);
            newPlaces.push_back(j);
        }
        std::vector<bool> inOrder = LongestIncreasing(oldPlaces);
        // Graphics that changed places look the same themselves, but what covers what may differ.
        // Redrawing the ones outside the longest run is enough, as the rest kept their order among
        // themselves.
        for (size_t k = 0; k < oldPlaces.size(); ++k)
            if (!inOrder[k])
                AddDirty(fresh[newPlaces[k]].bounds, screen);
        // Graphics no longer collected leave their pixels behind. This needs the old entries, so
        // it runs before Keep.
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!seen[i])
                AddDirty(entries_[i].bounds, screen);
        Keep(std::move(fresh));
    } else {
        // Without a tree change the stored items are reused, with their rectangle, clip, alpha and
        // order; only bounds and texture are worked out again. A moved graphic therefore has to
        // come with treeChanged.
        for (const Graphic* graphic : changed) {
            auto it = index_.find(graphic);
            if (it == index_.end())
                continue; // not drawn
            Entry& entry = entries_[it->second];
            AddDirty(entry.bounds, screen);
            Entry now = Make(entry.item);
            if (now.texture == entry.texture)
                now.keepWhole = entry.keepWhole;
            entry = now;
            AddDirty(entry.bounds, screen);
        }
    }
    for (const Rect& r : changes.rects)
        AddDirty(r, screen);
    if (regions_.empty())
        return; // nothing on screen changed
    Merge(regions_, kMaxRegions);
    KeepWholeGraphicsWhole(screen);
    float area = 0;
    for (const Rect& r : regions_)
        area += Area(r);
    // Overlapping regions count twice in the sum, which fits the cost, as the shared pixels would
    // be drawn twice.
    if (area > kFullShare * screen.x * screen.y) {
        regions_.clear();
        DrawFull(engine, renderer);
        return;
    }
    DrawRegions(engine, renderer);
}

// Compares the renderer's count before and after the draw to learn whether this graphic is
// sensitive to clipping; the next Render uses the answer when it widens regions.
void PartialRedraw::DrawEntry(Entry& entry, DrawContext& context, Renderer& renderer)
{
    uint64_t before = renderer.ClipSensitiveDraws();
    entry.item.graphic->Draw(context);
    entry.keepWhole = renderer.ClipSensitiveDraws() != before;
}

void PartialRedraw::DrawFull(Engine& engine, Renderer& renderer)
{
    lastFull_ = true;
    renderer.Begin(SceneRenderer::clearColor);
    DrawContext context(renderer, engine.ScreenSize());
    for (Entry& entry : entries_) {
        if (entry.item.clip && IsEmpty(*entry.item.clip))
            continue;
        // One context serves all entries, so alpha and clip are set anew before each draw, also
        // when there is no clip.
        context.alpha = entry.item.alpha;
        context.clip = entry.item.clip;
        DrawEntry(entry, context, renderer);
    }
    renderer.End();
}

// Each region is cleared and gets the entries touching it in their full order, so overlaps come
// out as in a full draw. An entry spanning two regions is drawn in both, and End follows once
// after the last.
void PartialRedraw::DrawRegions(Engine& engine, Renderer& renderer)
{
    lastFull_ = false;
    Vec2 screen = engine.ScreenSize();
    for (const Rect& region : regions_) {
        renderer.BeginRegion(SceneRenderer::clearColor, region);
        Rect world{region.x, screen.y - (region.y + region.height), region.width, region.height};
        DrawContext context(renderer, screen);
        for (Entry& entry : entries_) {
            if (IsEmpty(entry.bounds) || !entry.bounds.Overlaps(world))
                continue;
            // The graphic's own clip is narrowed to the region, so nothing is blended a second
            // time onto pixels outside it that were not cleared.
            Rect clip = entry.item.clip ? Rect::Intersect(*entry.item.clip, world) : world;
            if (IsEmpty(clip))
                continue;
            context.alpha = entry.item.alpha;
            context.clip = clip;
            DrawEntry(entry, context, renderer);
        }
    }
    renderer.End();
}

} // namespace engine
