/*
 * Draws a texture, or the part of it that uvRect_ selects, as one tinted quad over the object's
 * corners. The setters store a value and mark the graphic dirty only if it changed and an object
 * is attached.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/template/TemplateContext.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture)
{
    if (texture_ == texture)
        return;
    texture_ = std::move(texture);
    if (gameObject())
        GetEngine().MarkGraphicDirty(this);
}

void RawImage::SetUvRect(Rect uv)
{
    if (uvRect_ == uv)
        return;
    uvRect_ = uv;
    if (gameObject())
        GetEngine().MarkGraphicDirty(this);
}

void RawImage::SetNativeSize()
{
    if (!texture_ || !gameObject())
        return;
    GameObject* o = gameObject();
    // With both anchors at one point the size delta is the whole size, not an addition to the
    // parent's. A texture 256 wide with a uv width of 0.5 gives 128.
    o->SetAnchorMax(o->AnchorMin());
    o->SetSizeDelta({texture_->Width() * uvRect_.width, texture_->Height() * uvRect_.height});
}

void RawImage::Load(TemplateContext& c)
{
    Graphic::Load(c);
    if (c.Has("texture")) {
        std::string path = c.String("texture");
        // An empty path clears the texture, while a missing key keeps the present one.
        texture_ = path.empty() ? nullptr : Assets::Get().GetTexture(path);
    }
    if (c.Has("uvRect")) {
        const auto& v = c.Data()["uvRect"];
        if (v.is_array() && v.size() == 4 && v[0].is_number() && v[1].is_number() && v[2].is_number() &&
            v[3].is_number())
            uvRect_ = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        else
            c.Warn("uvRect is not [x, y, width, height]");
    }
}

void RawImage::Draw(DrawContext& context)
{
    Color color = DrawColor();
    if (color.a <= 0)
        return;
    Vec2 corners[4];
    gameObject()->WorldCorners(corners);
    context.DrawQuad(texture_.get(), uvRect_, corners, color);
}

} // namespace engine
