/*
 * Renders a string into a texture at its on-screen pixel size and draws it as a quad over any
 * shadow copies. Setters go through Changed, which raises version_ to make the measuring and
 * fitting caches stale and marks the graphic dirty. Draw calls EnsureRaster, which renders again
 * only when its key differs from the last one. Public sizes are in local units and font work is in
 * pixels, with PixelScale converting between them. Enabled texts that share a group name and scope
 * register in one static list and draw at the smallest size fitted among them.
 */
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Texture.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Shadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// The enabled texts that name a size group; a handful per screen.
std::vector<const Text*>& GroupedTexts()
{
    // These are raw pointers, so a text must take itself out before it dies; OnDisable and the
    // destructor both do so through LeaveGroup.
    static std::vector<const Text*> texts;
    return texts;
}

// Group names are local to the canvas a text draws on.
const GameObject* GroupScope(const GameObject& object)
{
    if (const Canvas* canvas = object.GetComponentInParent<Canvas>())
        return canvas->gameObject();
    // Without a canvas, the root of the hierarchy is the scope.
    const GameObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    return root;
}

LineAlign LineAlignOf(TextAnchor anchor)
{
    // Relies on the anchors being numbered row by row, left to right, so the remainder is the
    // column: 4 gives 1, the centre.
    switch (static_cast<int>(anchor) % 3) {
    case 0:
        return LineAlign::Left;
    case 1:
        return LineAlign::Center;
    default:
        return LineAlign::Right;
    }
}

} // namespace

Text::Text() { raycastTarget_ = false; }

Text::~Text() { LeaveGroup(); }

void Text::JoinGroup()
{
    if (inGroup_ || bestFitGroup_.empty())
        return;
    GroupedTexts().push_back(this);
    // Set before MarkGroupDirty, which returns at once for a text that is not in a group.
    inGroup_ = true;
    MarkGroupDirty();
}

// LeaveGroup also calls this from the destructor, when the object or the engine may already be
// gone, hence the checks.
void Text::MarkGroupDirty() const
{
    // One member's text can change the size that all of them are drawn at.
    if (!inGroup_ || !gameObject() || !Engine::Exists())
        return;
    const GameObject* scope = GroupScope(*gameObject());
    for (const Text* other : GroupedTexts())
        if (other->bestFitGroup_ == bestFitGroup_ && other->gameObject() && GroupScope(*other->gameObject()) == scope)
            GetEngine().MarkGraphicDirty(other);
}

void Text::LeaveGroup()
{
    if (!inGroup_)
        return;
    // Must come before the removal and while inGroup_ is still true. The members left behind may
    // grow once this text no longer holds them down.
    MarkGroupDirty();
    auto& texts = GroupedTexts();
    texts.erase(std::remove(texts.begin(), texts.end(), this), texts.end());
    inGroup_ = false;
}

void Text::OnEnable()
{
    TintedGraphic::OnEnable();
    JoinGroup();
}

void Text::OnDisable()
{
    LeaveGroup();
    TintedGraphic::OnDisable();
}

void Text::SetBestFitGroup(std::string group)
{
    if (bestFitGroup_ == group)
        return;
    // The text leaves under the old name, because MarkGroupDirty finds the other members by that
    // name. A disabled text joins the new group later, in OnEnable.
    LeaveGroup();
    bestFitGroup_ = std::move(group);
    if (IsActiveAndEnabled())
        JoinGroup();
    Changed(false);
}

// Pass true when the preferred width or height can change. Alignment, vertical overflow and best
// fit pass false, since the preferred size does not use them. The version rises even without an
// object, so that no cache outlives the change.
void Text::Changed(bool sizeChanged)
{
    ++version_;
    if (!gameObject())
        return;
    GetEngine().MarkGraphicDirty(this);
    MarkGroupDirty();
    if (sizeChanged)
        LayoutUtility::MarkLayoutForRebuild(gameObject());
}

void Text::SetText(std::string text)
{
    if (text_ == text)
        return;
    text_ = std::move(text);
    Changed(true);
}

void Text::SetFont(std::string font)
{
    if (font_ == font)
        return;
    font_ = std::move(font);
    Changed(true);
}

void Text::SetFontStyle(FontStyle style)
{
    if (fontStyle_ == style)
        return;
    fontStyle_ = style;
    Changed(true);
}

void Text::SetFontSize(int size)
{
    size = std::max(1, size);
    if (fontSize_ == size)
        return;
    fontSize_ = size;
    Changed(true);
}

void Text::SetAlignment(TextAnchor alignment)
{
    if (alignment_ == alignment)
        return;
    alignment_ = alignment;
    Changed(false);
}

void Text::SetHorizontalOverflow(HorizontalOverflow overflow)
{
    if (horizontalOverflow_ == overflow)
        return;
    horizontalOverflow_ = overflow;
    Changed(true);
}

void Text::SetVerticalOverflow(VerticalOverflow overflow)
{
    if (verticalOverflow_ == overflow)
        return;
    verticalOverflow_ = overflow;
    Changed(false);
}

void Text::SetLineSpacing(float spacing)
{
    if (lineSpacing_ == spacing)
        return;
    lineSpacing_ = spacing;
    Changed(true);
}

void Text::SetBestFit(bool value)
{
    if (bestFit_ == value)
        return;
    bestFit_ = value;
    Changed(false);
}

void Text::SetBestFitSizes(int minSize, int maxSize)
{
    // The maximum is raised to the minimum when needed, so (20, 10) becomes 20 and 20 and
    // FitFontSize has at least one size to try.
    minSize_ = std::max(1, minSize);
    maxSize_ = std::max(minSize_, maxSize);
    Changed(false);
}

void Text::SetRichText(bool value)
{
    if (richText_ == value)
        return;
    richText_ = value;
    Changed(true);
}

void Text::Load(TemplateContext& c)
{
    Graphic::Load(c);
    text_ = c.String("text", text_);
    font_ = c.String("font", font_);
    std::string style = c.String("fontStyle", "");
    if (style == "bold")
        fontStyle_ = FontStyle::Bold;
    else if (style == "normal")
        fontStyle_ = FontStyle::Normal;
    else if (!style.empty())
        c.Warn("fontStyle is not normal or bold");
    fontSize_ = std::max(1, c.Int("fontSize", fontSize_));
    if (c.Has("alignment") && !ParseTextAnchor(c.String("alignment"), alignment_))
        c.Warn("alignment is not UpperLeft ... LowerRight");
    std::string horizontal = c.String("horizontalOverflow", "");
    if (horizontal == "wrap")
        horizontalOverflow_ = HorizontalOverflow::Wrap;
    else if (horizontal == "overflow")
        horizontalOverflow_ = HorizontalOverflow::Overflow;
    else if (!horizontal.empty())
        c.Warn("horizontalOverflow is not wrap or overflow");
    std::string vertical = c.String("verticalOverflow", "");
    if (vertical == "truncate")
        verticalOverflow_ = VerticalOverflow::Truncate;
    else if (vertical == "overflow")
        verticalOverflow_ = VerticalOverflow::Overflow;
    else if (!vertical.empty())
        c.Warn("verticalOverflow is not truncate or overflow");
    lineSpacing_ = c.Float("lineSpacing", lineSpacing_);
    bestFit_ = c.Bool("bestFit", bestFit_);
    minSize_ = std::max(1, c.Int("minSize", minSize_));
    maxSize_ = std::max(minSize_, c.Int("maxSize", maxSize_));
    // Goes through the setter, unlike the fields around it, because a change of name must also
    // move the text between groups.
    SetBestFitGroup(c.String("bestFitGroup", bestFitGroup_));
    richText_ = c.Bool("richText", richText_);
    // The fields above were written without Changed, so the caches are made stale here.
    ++version_;
}

// Colour tags put colours into the texels, so the text's own colour must be rendered in with them.
// Other texts can change colour without a new raster.
bool Text::BakesColor() const { return richText_ && text_.find("<color") != std::string::npos; }

float Text::PixelScale() const
{
    if (!gameObject())
        return 1;
    float scale = std::fabs(gameObject()->LossyScale().y);
    // Callers divide by this, so a scale near zero gives 1 instead.
    return scale > 1e-4f ? scale : 1;
}

Vec2 Text::MeasurePixels(int pixelSize, int wrapWidth) const
{
    // Each cache holds one result. Keeping wrapped and unwrapped measurements apart stops a width
    // query and a height query from evicting each other.
    MeasureCache& cache = wrapWidth > 0 ? heightCache_ : widthCache_;
    if (cache.version == version_ && cache.pixelSize == pixelSize && cache.wrapWidth == wrapWidth)
        return {cache.width, cache.height};
    TextStyle style;
    style.font = font_;
    style.bold = fontStyle_ == FontStyle::Bold;
    style.pixelSize = pixelSize;
    style.lineSpacing = lineSpacing_;
    style.wrapWidth = wrapWidth;
    style.richText = richText_;
    TextSize size = FontLibrary::Get().Measure(text_, style);
    cache = {version_, pixelSize, wrapWidth, static_cast<float>(size.width), static_cast<float>(size.height)};
    return {cache.width, cache.height};
}

// Gives a font size in local units, not pixels. The result is reused until the text's version, the
// rectangle or the scale changes.
int Text::FitFontSize(float scale) const
{
    if (!bestFit_ || text_.empty())
        return fontSize_;
    Vec2 rect = gameObject() ? gameObject()->RectSize() : Vec2{};
    if (fitVersion_ == version_ && fitRect_ == rect && fitScale_ == scale)
        return fitSize_;
    bool wrap = horizontalOverflow_ == HorizontalOverflow::Wrap;
    // A width of 100.4 at scale 1.5 is 150.6 and rounds to 151 pixels. The minimum of 1 matters
    // because 0 means no wrapping.
    int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(rect.x * scale + 0.5f))) : 0;
    auto fits = [&](int size) {
        Vec2 px = MeasurePixels(std::max(1, static_cast<int>(std::lround(size * scale))), wrapWidth);
        // Half a pixel of slack absorbs rounding. When wrapping, only the height is tested, since
        // the lines are already broken to the width.
        return px.y <= rect.y * scale + 0.5f && (wrap || px.x <= rect.x * scale + 0.5f);
    };
    // The largest size that fits, by bisection; the smallest when none does.
    int lo = minSize_, hi = maxSize_, best = minSize_;
    // With sizes 10 to 40 where 22 is the largest that fits, this tries 25 (no), 17 (yes), 21
    // (yes), 23 (no) and 22 (yes), and ends with best = 22. It relies on every size below a
    // fitting one fitting too.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fitVersion_ = version_;
    fitRect_ = rect;
    fitScale_ = scale;
    fitSize_ = best;
    return best;
}

int Text::GroupFontSize(float scale) const
{
    int size = FitFontSize(scale);
    if (!inGroup_ || text_.empty())
        return size;
    const GameObject* scope = GroupScope(*gameObject());
    for (const Text* other : GroupedTexts()) {
        // An empty text has nothing to fit and would report its plain fontSize_, so it must not
        // pull the others down.
        if (other == this || other->bestFitGroup_ != bestFitGroup_ || other->text_.empty())
            continue;
        if (GroupScope(*other->gameObject()) == scope)
            size = std::min(size, other->FitFontSize(other->PixelScale()));
    }
    return size;
}

int Text::ResolvedFontSize() const { return GroupFontSize(PixelScale()); }

// Uses fontSize_ and not the fitted size, so the preferred size does not depend on best fit. Size
// 12 at scale 1.5 is measured at 18 pixels, and a result of 90 pixels is returned as 60 units.
float Text::PreferredWidth() const
{
    float scale = PixelScale();
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    return MeasurePixels(pixelSize, 0).x / scale;
}

float Text::PreferredHeight() const
{
    float scale = PixelScale();
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    int wrapWidth = 0;
    // The wrapped height depends on the current rectangle's width, so the width must be settled
    // before this is asked.
    if (horizontalOverflow_ == HorizontalOverflow::Wrap && gameObject())
        wrapWidth = std::max(1, static_cast<int>(std::floor(gameObject()->RectSize().x * scale + 0.5f)));
    return MeasurePixels(pixelSize, wrapWidth).y / scale;
}

float Text::PreferredSize(int axis) const { return axis == 0 ? PreferredWidth() : PreferredHeight(); }

// The key gathers what the rendered pixels depend on, and the style below is filled from the same
// values. A new setting that affects rendering has to go into both, or a stale raster would be
// kept. The vertical anchor is left out because it only moves the quad.
void Text::EnsureRaster(float scale)
{
    Rect r = gameObject()->LocalRect();
    RasterKey key;
    key.text = text_;
    key.font = font_;
    key.bold = fontStyle_ == FontStyle::Bold;
    key.pixelSize = std::max(1, static_cast<int>(std::lround(GroupFontSize(scale) * scale)));
    key.wrapWidth = horizontalOverflow_ == HorizontalOverflow::Wrap
                        ? std::max(1, static_cast<int>(std::floor(r.width * scale + 0.5f)))
                        : 0;
    if (verticalOverflow_ == VerticalOverflow::Truncate) {
        FontMetrics metrics = FontLibrary::Get().Metrics(font_, key.pixelSize);
        int advance = static_cast<int>(std::lround(metrics.lineSkip * std::max(0.0f, lineSpacing_)));
        float available = r.height * scale + 0.5f;
        // The first line takes the font's height and each further one an advance. With height 20,
        // advance 24 and 70.5 available, 50.5 / 24 floors to 2, so three lines are kept. At least
        // one line is kept however small the box, and an advance of zero skips the division.
        key.maxLines =
            advance > 0 ? std::max(1, 1 + static_cast<int>(std::floor((available - metrics.height) / advance))) : 0;
    }
    key.align = static_cast<int>(LineAlignOf(alignment_));
    key.lineSpacing = lineSpacing_;
    key.richText = richText_;
    if (BakesColor())
        key.baked = color_.WithAlpha(1);
    // hasRaster_ is separate from raster_ because an empty image leaves no texture yet still
    // answers its key, which avoids rendering it again on each draw.
    if (hasRaster_ && key == rasterKey_)
        return;

    TextStyle style;
    style.font = key.font;
    style.bold = key.bold;
    style.pixelSize = key.pixelSize;
    style.lineSpacing = key.lineSpacing;
    style.wrapWidth = key.wrapWidth;
    style.maxLines = key.maxLines;
    style.align = LineAlignOf(alignment_);
    style.richText = key.richText;
    style.color = key.baked;
    TextImage image = FontLibrary::Get().Rasterize(text_, style);
    ++rasterCount_;
    // key is moved from here, so later code must read rasterKey_.
    rasterKey_ = std::move(key);
    hasRaster_ = true;
    rasterScale_ = scale;
    rasterColored_ = image.colored;
    rasterBoxTop_ = image.boxTop;
    rasterBoxHeight_ = image.boxHeight;
    // The white copy was made from the old pixels; Draw builds a new one when an effect needs it.
    effectRaster_.reset();
    if (image.width <= 0 || image.height <= 0) {
        raster_.reset();
        return;
    }
    if (raster_)
        raster_->SetPixels(image.width, image.height, std::move(image.rgba));
    else
        raster_ = std::make_shared<Texture>(image.width, image.height, std::move(image.rgba), "text");
}

// Places the text by its line box, not its bitmap, whose top may differ by rasterBoxTop_. With y
// pointing up, a box of 20 in a rectangle of height 40 at y 0 and a fraction of 0.5 has its top at
// 30. A box taller than the rectangle makes the slack negative and sticks out on both sides at
// that fraction.
Rect Text::DrawnRect() const
{
    if (!raster_ || !gameObject())
        return {};
    float scale = PixelScale();
    Rect r = gameObject()->LocalRect();
    float width = raster_->Width() / scale;
    float boxHeight = rasterBoxHeight_ / scale;
    float x = r.x + (r.width - width) * HorizontalFraction(alignment_);
    float boxTop = r.y + r.height - (r.height - boxHeight) * VerticalFractionFromTop(alignment_);
    float top = boxTop + rasterBoxTop_ / scale;
    return {x, top - raster_->Height() / scale, width, raster_->Height() / scale};
}

// Describes the last raster made, which may be older than the current settings;
// PreparedWorldBounds refreshes it first.
std::optional<Rect> Text::DrawnWorldBounds() const
{
    if (text_.empty() || !raster_)
        return std::nullopt;
    return gameObject()->LocalToWorld().ApplyBounds(DrawnRect());
}

std::optional<Rect> Text::PreparedWorldBounds()
{
    if (text_.empty())
        return std::nullopt;
    EnsureRaster(PixelScale());
    return DrawnWorldBounds();
}

void Text::Draw(DrawContext& context)
{
    if (text_.empty())
        return;
    float scale = PixelScale();
    EnsureRaster(scale);
    if (!raster_)
        return;
    Color color = DrawColor();
    // The text's own colour is already in the texels, so the quad carries only the tint and the
    // alpha; otherwise that colour would be applied twice.
    if (BakesColor())
        color = Tint().WithAlpha(color.a);
    std::vector<Shadow::Pass> passes = Shadow::CollectPasses(*gameObject(), color.a);
    // A fully transparent text can still have visible copies from effects that ignore the
    // graphic's alpha.
    if (color.a <= 0 && passes.empty())
        return;

    Rect drawn = DrawnRect();
    float x = drawn.x, bottom = drawn.y, width = drawn.width, top = drawn.y + drawn.height;

    Affine m = gameObject()->LocalToWorld();
    Vec2 local[4] = {{x, bottom}, {x, top}, {x + width, top}, {x + width, bottom}};
    Vec2 world[4];
    for (int i = 0; i < 4; ++i)
        world[i] = m.Apply(local[i]);
    // Unrotated text lands on whole pixels, so each texel covers one pixel.
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        // Corner 1 is the top left. At (10.3, 20.6) the shift is (-0.3, 0.4), and giving it to all
        // four corners keeps the quad's size.
        Vec2 snap{std::round(world[1].x) - world[1].x, std::round(world[1].y) - world[1].y};
        for (auto& p : world)
            p += snap;
    }
    const Rect uv{0, 0, 1, 1};
    if (!passes.empty()) {
        const Texture* effectTexture = raster_.get();
        // A raster with its own colours would show them in the copies. Turning each texel white
        // but keeping its alpha leaves only the shape, which pass.color then colours.
        if (rasterColored_) {
            if (!effectRaster_) {
                std::vector<uint8_t> white = raster_->Pixels();
                for (size_t i = 0; i + 3 < white.size(); i += 4)
                    white[i] = white[i + 1] = white[i + 2] = 255;
                effectRaster_ =
                    std::make_shared<Texture>(raster_->Width(), raster_->Height(), std::move(white), "text effect");
            }
            effectTexture = effectRaster_.get();
        }
        for (auto& pass : passes) {
            // Transformed as a vector, so the offset follows the object's scale and rotation but
            // not its position.
            Vec2 offset = m.ApplyVector(pass.offset);
            Vec2 moved[4];
            for (int i = 0; i < 4; ++i)
                moved[i] = world[i] + offset;
            context.DrawQuad(effectTexture, uv, moved, pass.color);
        }
    }
    // Drawn last so that the text covers its copies.
    context.DrawQuad(raster_.get(), uv, world, color);
}

} // namespace engine
