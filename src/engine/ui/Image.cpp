/*
 * Builds the triangles for a UI image in the object's local space, draws them, and reports to
 * layout the size the image wants. Draw picks one of four mesh builders by type; the builder fills
 * a LocalMesh and hands it to DrawLocal, which moves the points to world space and emits the mesh
 * for each shadow pass and then for the image itself. Setters ignore a value that is already set
 * and otherwise mark the graphic dirty, while Load writes the fields directly. The builders rely
 * on the checks in Draw, so they are not meant to be called on their own.
 */
#include "engine/ui/Image.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Shadow.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Geometry in the object's local space, drawn once per effect pass and once for itself.
struct LocalMesh {
    // Runs parallel to uvs: entry i of both describes the same vertex, so the two must grow
    // together.
    std::vector<Vec2> positions;
    std::vector<Vec2> uvs;
    // Three entries per triangle, each an index into positions.
    std::vector<int> indices;

    // Appends a rectangle as two triangles. Empty or negative rectangles add nothing, so callers
    // can pass collapsed cells without testing them.
    void Quad(Rect r, float u0, float v0, float u1, float v1)
    {
        if (r.width <= 0 || r.height <= 0)
            return;
        // Taken before the insert, so the six indices point at this quad's own four vertices and
        // not at those of earlier quads.
        int base = static_cast<int>(positions.size());
        // v runs down the texture while y runs up the screen: the bottom edge takes v1.
        positions.insert(positions.end(),
                         {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}});
        uvs.insert(uvs.end(), {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

// The sprite's part of its texture, as u0 (left), v0 (top), u1, v1.
struct UvBox {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Divides the sprite's pixel rectangle by the texture size. A 64x64 sprite at (64, 0) in a 256x128
// texture gives u 0.25 to 0.5 and v 0 to 0.5. Without a usable texture the box is the full 0 to 1,
// which also avoids dividing by zero.
UvBox SpriteUv(const Sprite* sprite)
{
    if (!sprite || !sprite->texture || sprite->texture->Width() <= 0 || sprite->texture->Height() <= 0)
        return {};
    float w = static_cast<float>(sprite->texture->Width()), h = static_cast<float>(sprite->texture->Height());
    return {sprite->rect.x / w, sprite->rect.y / h, (sprite->rect.x + sprite->rect.width) / w,
            (sprite->rect.y + sprite->rect.height) / h};
}

// Maps a point of `rect` to the uv box, linearly.
Vec2 UvAt(const Rect& rect, const UvBox& uv, Vec2 p)
{
    // A rectangle with no extent on an axis maps to its left or bottom edge instead of dividing by
    // zero.
    float fx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    float fy = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    // v falls as y rises: the bottom of the rectangle gives v1 and the top gives v0.
    return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 - (uv.v1 - uv.v0) * fy};
}

// Emits one mesh several times with different offsets and colours; the triangles and uvs are
// shared, only the vertices are rebuilt per pass.
void DrawLocal(DrawContext& context, const GameObject& object, const Texture* texture, const LocalMesh& mesh,
               Color color)
{
    if (mesh.indices.empty())
        return;
    Affine m = object.LocalToWorld();
    std::vector<Shadow::Pass> passes = Shadow::CollectPasses(object, color.a);
    // The offset is added before the transform, so a shadow turns and scales with its object.
    auto emit = [&](Vec2 offset, Color c) {
        std::vector<Vertex> vertices(mesh.positions.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            vertices[i] = {m.Apply(mesh.positions[i] + offset), c, mesh.uvs[i]};
        context.DrawMesh(texture, vertices, mesh.indices);
    };
    for (auto& pass : passes)
        emit(pass.offset, pass.color);
    // The image itself goes last, after its shadow passes, with no offset.
    emit({}, color);
}

} // namespace

const Texture* Image::MainTexture() const { return sprite_ ? sprite_->texture.get() : nullptr; }

// Does nothing while the component has no object, so setters can be used before it is attached.
void Image::Changed()
{
    if (gameObject())
        GetEngine().MarkGraphicDirty(this);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (sprite_ == sprite)
        return;
    // Both sizes are read before the move below, which replaces the old sprite and empties the
    // parameter. No sprite counts as size zero.
    Vec2 oldSize = sprite_ ? sprite_->Size() : Vec2{};
    Vec2 newSize = sprite ? sprite->Size() : Vec2{};
    sprite_ = std::move(sprite);
    Changed();
    // Swapping sprites of equal size only redraws; the layout is rebuilt just when the size
    // differs.
    if (oldSize != newSize && gameObject())
        LayoutUtility::MarkLayoutForRebuild(gameObject());
}

void Image::SetType(Type type)
{
    if (type_ == type)
        return;
    type_ = type;
    Changed();
}

void Image::SetPreserveAspect(bool value)
{
    if (preserveAspect_ == value)
        return;
    preserveAspect_ = value;
    Changed();
}

void Image::SetCoverAspect(bool value)
{
    if (coverAspect_ == value)
        return;
    coverAspect_ = value;
    Changed();
}

void Image::SetFillCenter(bool value)
{
    if (fillCenter_ == value)
        return;
    fillCenter_ = value;
    Changed();
}

void Image::SetPixelsPerUnitMultiplier(float value)
{
    // The multiplier is a divisor for borders and tiles, so it must stay above zero. Clamping
    // comes before the comparison, so repeated values below the limit count as no change.
    value = std::max(0.01f, value);
    if (pixelsPerUnitMultiplier_ == value)
        return;
    pixelsPerUnitMultiplier_ = value;
    Changed();
}

void Image::SetFillMethod(FillMethod method)
{
    if (fillMethod_ == method)
        return;
    fillMethod_ = method;
    Changed();
}

void Image::SetFillOrigin(int origin)
{
    if (fillOrigin_ == origin)
        return;
    fillOrigin_ = origin;
    Changed();
}

void Image::SetFillAmount(float amount)
{
    // Clamped before the comparison: setting 1.5 on a full image changes nothing and causes no
    // redraw.
    amount = Clamp01(amount);
    if (fillAmount_ == amount)
        return;
    fillAmount_ = amount;
    Changed();
}

void Image::SetFillClockwise(bool value)
{
    if (fillClockwise_ == value)
        return;
    fillClockwise_ = value;
    Changed();
}

void Image::SetNativeSize()
{
    if (!sprite_ || !gameObject())
        return;
    GameObject* o = gameObject();
    // With both anchors at one point the size delta is the whole size, not a difference from the
    // parent's, so the sprite's size can be assigned directly.
    o->SetAnchorMax(o->AnchorMin());
    o->SetSizeDelta(sprite_->Size());
}

// Sliced and tiled images need at least room for their two borders on the axis. Borders are stored
// as left, bottom, right, top: 12 left and 12 right with a multiplier of 2 give a minimum width of
// 12.
float Image::MinSize(int axis) const
{
    if (!sprite_ || (type_ != Type::Sliced && type_ != Type::Tiled))
        return 0;
    float border = axis == 0 ? sprite_->border[0] + sprite_->border[2] : sprite_->border[1] + sprite_->border[3];
    return border / pixelsPerUnitMultiplier_;
}

float Image::PreferredSize(int axis) const
{
    if (!sprite_)
        return 0;
    // The middle of these types stretches or repeats, so they ask for no more than their borders,
    // while the other types ask for the sprite's pixel size.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return MinSize(axis);
    return axis == 0 ? sprite_->rect.width : sprite_->rect.height;
}

void Image::Load(TemplateContext& c)
{
    Graphic::Load(c);
    if (c.Has("sprite"))
        sprite_ = c.SpriteValue("sprite");
    // An entry that names its component with "type" gives the kind as "imageType".
    std::string type = c.String("imageType", c.Has("component") ? c.String("type", "") : std::string());
    if (type == "simple")
        type_ = Type::Simple;
    else if (type == "sliced")
        type_ = Type::Sliced;
    else if (type == "tiled")
        type_ = Type::Tiled;
    else if (type == "filled")
        type_ = Type::Filled;
    else if (!type.empty())
        c.Warn("type is not simple, sliced, tiled or filled");
    // The current value is passed as the default here and below, so a key that is absent leaves
    // its field as it was.
    preserveAspect_ = c.Bool("preserveAspect", preserveAspect_);
    coverAspect_ = c.Bool("coverAspect", coverAspect_);
    fillCenter_ = c.Bool("fillCenter", fillCenter_);
    pixelsPerUnitMultiplier_ = std::max(0.01f, c.Float("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_));
    std::string method = c.String("fillMethod", "");
    if (method == "horizontal")
        fillMethod_ = FillMethod::Horizontal;
    else if (method == "vertical")
        fillMethod_ = FillMethod::Vertical;
    else if (method == "radial360")
        fillMethod_ = FillMethod::Radial360;
    else if (!method.empty())
        c.Warn("fillMethod is not horizontal, vertical or radial360");
    // Read after fillMethod because the edge names depend on it: "left" is 3 for a radial fill but
    // 0 for a horizontal one.
    if (c.Has("fillOrigin")) {
        if (c.Data()["fillOrigin"].is_number()) {
            // The number is stored without a range check; DrawFilled wraps it for radial fills and
            // treats anything but 1 as 0 for straight ones.
            fillOrigin_ = c.Int("fillOrigin", 0);
        } else {
            std::string origin = c.String("fillOrigin");
            bool radial = fillMethod_ == FillMethod::Radial360;
            if (origin == "left")
                fillOrigin_ = radial ? 3 : 0;
            else if (origin == "right")
                fillOrigin_ = 1;
            else if (origin == "bottom")
                fillOrigin_ = 0;
            else if (origin == "top")
                fillOrigin_ = radial ? 2 : 1;
            else
                c.Warn("fillOrigin is not left, right, bottom, top or a number");
        }
    }
    fillAmount_ = Clamp01(c.Float("fillAmount", fillAmount_));
    fillClockwise_ = c.Bool("fillClockwise", fillClockwise_);
    // Comes after the sprite key, since SetNativeSize does nothing without a sprite.
    if (c.Bool("setNativeSize", false))
        SetNativeSize();
}

void Image::Draw(DrawContext& context)
{
    Color color = DrawColor();
    // A fully transparent image is skipped only when it has no shadow passes either, as those may
    // still need drawing.
    if (color.a <= 0 && Shadow::CollectPasses(*gameObject(), color.a).empty())
        return;
    // Slicing and tiling read the texture's size or the sprite's rectangle, so without a texture
    // they fall back to the plain rectangle.
    bool textured = sprite_ && sprite_->texture;
    switch (type_) {
    case Type::Simple:
        DrawSimple(context, color);
        return;
    case Type::Sliced:
        if (textured && sprite_->HasBorder())
            DrawSliced(context, color);
        else
            DrawSimple(context, color);
        return;
    case Type::Tiled:
        if (textured)
            DrawTiled(context, color);
        else
            DrawSimple(context, color);
        return;
    case Type::Filled:
        DrawFilled(context, color);
        return;
    }
}

void Image::DrawSimple(DrawContext& context, Color color)
{
    Rect r = gameObject()->LocalRect();
    // All sizes must be positive before the ratios below are taken.
    if (preserveAspect_ && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0 && r.width > 0 &&
        r.height > 0) {
        float spriteRatio = sprite_->rect.width / sprite_->rect.height;
        float rectRatio = r.width / r.height;
        Vec2 pivot = gameObject()->Pivot();
        if (spriteRatio > rectRatio) {
            // The sprite is wider than the rectangle, so the height shrinks and the pivot shares
            // out the spare room. A 200x100 sprite in a 100x100 rectangle becomes 100x50, moved up
            // by 25 with a pivot of 0.5.
            float height = r.width / spriteRatio;
            r.y += (r.height - height) * pivot.y;
            r.height = height;
        } else {
            float width = r.height * spriteRatio;
            r.x += (r.width - width) * pivot.x;
            r.width = width;
        }
    }
    UvBox uv = SpriteUv(sprite_.get());
    // Preserving the aspect wins when both flags are set. This branch keeps the rectangle and
    // trims the uv box instead.
    if (coverAspect_ && !preserveAspect_ && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0 &&
        r.width > 0 && r.height > 0) {
        float spriteRatio = sprite_->rect.width / sprite_->rect.height;
        float rectRatio = r.width / r.height;
        if (spriteRatio > rectRatio) {
            // Half of the overflow is cut from each side. A 200x100 sprite in a square has ratios
            // 2 and 1, so a quarter goes on the left and right and the middle half remains.
            float cut = (uv.u1 - uv.u0) * (1 - rectRatio / spriteRatio) * 0.5f;
            uv.u0 += cut;
            uv.u1 -= cut;
        } else {
            float cut = (uv.v1 - uv.v0) * (1 - spriteRatio / rectRatio) * 0.5f;
            uv.v0 += cut;
            uv.v1 -= cut;
        }
    }
    LocalMesh mesh;
    mesh.Quad(r, uv.u0, uv.v0, uv.u1, uv.v1);
    DrawLocal(context, *gameObject(), sprite_ ? sprite_->texture.get() : nullptr, mesh, color);
}

// Draws a three by three grid whose corners keep their size while the edges and centre stretch.
// Draw calls it only with a textured sprite that has a border.
void Image::DrawSliced(DrawContext& context, Color color)
{
    Rect r = gameObject()->LocalRect();
    const Texture& texture = *sprite_->texture;
    float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    UvBox uv = SpriteUv(sprite_.get());
    // Borders in local units, shrunk together when the rectangle is smaller than they are.
    float left = sprite_->border[0] / pixelsPerUnitMultiplier_, bottom = sprite_->border[1] / pixelsPerUnitMultiplier_;
    float right = sprite_->border[2] / pixelsPerUnitMultiplier_, top = sprite_->border[3] / pixelsPerUnitMultiplier_;
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5. The middle
        // column is then empty and Quad drops it.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // The uvs use the borders in texture pixels, untouched by the multiplier or the shrinking, so
    // a smaller border shows the same part of the texture squeezed rather than cropped.
    float us[4] = {uv.u0, uv.u0 + sprite_->border[0] / tw, uv.u1 - sprite_->border[2] / tw, uv.u1};
    // Rows from the bottom up: the bottom row is the texture's lowest part.
    float vs[4] = {uv.v1, uv.v1 - sprite_->border[1] / th, uv.v0 + sprite_->border[3] / th, uv.v0};
    LocalMesh mesh;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Leaving out the middle cell draws the image as a hollow frame.
            if (row == 1 && col == 1 && !fillCenter_)
                continue;
            Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // vs is ordered from the bottom up, so row + 1 is the cell's upper edge and goes in as
            // v0.
            mesh.Quad(cell, us[col], vs[row + 1], us[col + 1], vs[row]);
        }
    DrawLocal(context, *gameObject(), &texture, mesh, color);
}

void Image::DrawTiled(DrawContext& context, Color color)
{
    Rect r = gameObject()->LocalRect();
    UvBox uv = SpriteUv(sprite_.get());
    float tileW = sprite_->rect.width / pixelsPerUnitMultiplier_;
    float tileH = sprite_->rect.height / pixelsPerUnitMultiplier_;
    // A tile without size would keep the loops below from advancing.
    if (tileW <= 0 || tileH <= 0 || r.width <= 0 || r.height <= 0)
        return;
    // Enough tiles to be useful, never so many that one image floods the renderer.
    constexpr int kMaxTiles = 4096;
    // Tiles grow by the same factor on both axes, so they keep their proportions. A 1000x1000 area
    // with 10x10 tiles would need 10000; k = 1.5625 makes them 15.625 wide, which gives 64 x 64 =
    // 4096.
    if ((r.width / tileW) * (r.height / tileH) > kMaxTiles) {
        float k = std::sqrt((r.width / tileW) * (r.height / tileH) / kMaxTiles);
        tileW *= k;
        tileH *= k;
    }
    LocalMesh mesh;
    // Tiles start at the bottom-left; the last row and column are cut short.
    for (float y = r.y; y < r.y + r.height - 0.001f; y += tileH) {
        // The 0.001 in the loop bounds keeps rounding error from adding a sliver of a tile at the
        // end.
        float h = std::min(tileH, r.y + r.height - y);
        for (float x = r.x; x < r.x + r.width - 0.001f; x += tileW) {
            float w = std::min(tileW, r.x + r.width - x);
            // A cut tile shows only the matching share of the sprite: with 4 units left of a 10
            // unit tile, u covers 0.4 of the box.
            float u1 = uv.u0 + (uv.u1 - uv.u0) * (w / tileW);
            // Cut from the top, as v1 stays on the tile's bottom edge.
            float v0 = uv.v1 - (uv.v1 - uv.v0) * (h / tileH);
            mesh.Quad({x, y, w, h}, uv.u0, v0, u1, uv.v1);
        }
    }
    DrawLocal(context, *gameObject(), sprite_->texture.get(), mesh, color);
}

void Image::DrawFilled(DrawContext& context, Color color)
{
    if (fillAmount_ <= 0)
        return;
    Rect r = gameObject()->LocalRect();
    UvBox uv = SpriteUv(sprite_.get());
    const Texture* texture = sprite_ ? sprite_->texture.get() : nullptr;
    LocalMesh mesh;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect part = r;
        if (fillMethod_ == FillMethod::Horizontal) {
            // At 0.25 a 200 wide rectangle gives a part 50 wide, starting at the left edge, or 150
            // further right when the origin is 1.
            part.width = r.width * fillAmount_;
            if (fillOrigin_ == 1)
                part.x = r.x + r.width - part.width;
        } else {
            part.height = r.height * fillAmount_;
            if (fillOrigin_ == 1)
                part.y = r.y + r.height - part.height;
        }
        // The uvs are taken at the part's own corners, so filling reveals the sprite instead of
        // squeezing it. The low corner has the larger v, hence the swapped order in the Quad call.
        Vec2 lowUv = UvAt(r, uv, part.Min()), highUv = UvAt(r, uv, part.Max());
        mesh.Quad(part, lowUv.x, highUv.y, highUv.x, lowUv.y);
        DrawLocal(context, *gameObject(), texture, mesh, color);
        return;
    }
    // Radial: a fan from the centre, swept in the unit square so the corners sit at 45 degrees.
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
    // The double modulo brings negative origins into range as well: -1 becomes 3.
    float start = kOriginAngle[((fillOrigin_ % 4) + 4) % 4];
    // Angles grow counterclockwise because y runs up, so a clockwise sweep is negative.
    float sweep = 360 * fillAmount_ * (fillClockwise_ ? -1 : 1);
    std::vector<float> angles{start};
    // Rectangle corners inside the sweep become fan points; without them a triangle would cut
    // straight across the corner. The range of k covers a full turn either way from every start
    // angle. The strict comparisons keep a corner from repeating an end of the sweep.
    for (int k = -8; k <= 8; ++k) {
        float corner = 45 + 90 * static_cast<float>(k);
        bool inside =
            sweep < 0 ? (corner < start && corner > start + sweep) : (corner > start && corner < start + sweep);
        if (inside)
            angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    // The fan must follow the sweep, so a clockwise one needs its corners in descending order. The
    // first and last angles are the ends of the sweep and stay in place.
    if (sweep < 0)
        std::sort(angles.begin() + 1, angles.end() - 1, std::greater<float>());
    else
        std::sort(angles.begin() + 1, angles.end() - 1);
    auto onSquare = [&](float degrees) {
        float a = degrees * 3.14159265358979f / 180;
        float dx = std::cos(a), dy = std::sin(a);
        // Stretches the direction until it touches the square's edge: at 45 degrees both parts are
        // about 0.707, t is 1.414 and the point is the corner. The larger part is never below
        // about 0.707, so the division is sound.
        float t = 1 / std::max(std::fabs(dx), std::fabs(dy));
        return Vec2{r.x + r.width * (0.5f + 0.5f * dx * t), r.y + r.height * (0.5f + 0.5f * dy * t)};
    };
    Vec2 centre = r.Center();
    mesh.positions.push_back(centre);
    mesh.uvs.push_back(UvAt(r, uv, centre));
    for (float a : angles) {
        Vec2 p = onSquare(a);
        mesh.positions.push_back(p);
        mesh.uvs.push_back(UvAt(r, uv, p));
    }
    // Vertex 0 is the centre, and each neighbouring pair of edge points closes a triangle with it.
    // A clockwise quarter from the bottom has angles -90, -135 and -180, which makes two
    // triangles.
    for (int i = 1; i + 1 < static_cast<int>(mesh.positions.size()); ++i)
        mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    DrawLocal(context, *gameObject(), texture, mesh, color);
}

} // namespace engine
