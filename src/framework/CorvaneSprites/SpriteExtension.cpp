/*
 * Turns encoded bytes into bitmaps, and bitmaps into smaller, cropped or combined ones. The
 * picture overloads take their rectangle out of its texture with ImageOf, run the matching image
 * overload and wrap the result with ToSprite, so a null at one step comes out as null at the end.
 * Pixel buffers hold four bytes a pixel with the top row first, while the loops count rows from
 * the bottom; BottomUp and MutableAt do that flip. Thumbnails and crops are new textures, whereas
 * WriteTo changes the pixels of the one it is given.
 */
#include "framework/CorvaneSprites/SpriteExtension.h"

#include "engine/core/Log.h"
#include "engine/media/ImageData.h"

#include <algorithm>
#include <vector>

namespace Corvane::CorvaneSprites {
namespace {

// Reads and writes RGBA pixels by bottom-left coordinates.
class BottomUp {
public:
    // Keeps a pointer to the pixels, not a copy, so the vector must outlive this reader.
    BottomUp(int width, int height, const std::vector<uint8_t>& pixels)
        : width_(width), height_(height), pixels_(&pixels)
    {
    }
    bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < width_ && j < height_; }
    const uint8_t* At(int i, int j) const
    {
        // No bounds check here: callers test Inside or loop within the size. In a 4 x 3 image, (1,
        // 0) lies in the last stored row, at byte ((3 - 1 - 0) * 4 + 1) * 4 = 36.
        return pixels_->data() + (static_cast<size_t>(height_ - 1 - j) * width_ + i) * 4;
    }

private:
    int width_;
    int height_;
    const std::vector<uint8_t>* pixels_;
};

uint8_t* MutableAt(std::vector<uint8_t>& pixels, int width, int height, int i, int j)
{
    return pixels.data() + (static_cast<size_t>(height - 1 - j) * width + i) * 4;
}

// The picture's rectangle as an image of its own (the whole texture when the
// rectangle covers it).
SpriteExtension::Image ImageOf(const SpriteExtension::Picture& picture)
{
    if (!picture || !picture->texture)
        return nullptr;
    const auto& texture = picture->texture;
    // Fractions of the rectangle are dropped by the casts, so the cut starts on a whole pixel.
    int x = static_cast<int>(picture->rect.x);
    int y = static_cast<int>(picture->rect.y);
    int w = static_cast<int>(picture->rect.width);
    int h = static_cast<int>(picture->rect.height);
    // The shared texture itself is handed back here, without a copy, so callers must only read
    // from it.
    if (x == 0 && y == 0 && w == texture->Width() && h == texture->Height())
        return texture;
    engine::ImageData whole(texture->Width(), texture->Height(), texture->Pixels());
    engine::ImageData part = whole.Cropped(x, y, w, h);
    if (part.Empty())
        return nullptr;
    return std::make_shared<engine::Texture>(part.Width(), part.Height(), std::move(part.Pixels()), texture->Name());
}

SpriteExtension::Image FromImageData(engine::ImageData image)
{
    // The size is read first because the pixels are moved out of the image in the next step.
    int w = image.Width();
    int h = image.Height();
    return std::make_shared<engine::Texture>(w, h, std::move(image.Pixels()));
}

} // namespace

SpriteExtension::Image SpriteExtension::ToTexture2D(std::span<const uint8_t> bytes)
{
    if (auto image = ToTextureWithEmpty(bytes))
        return image;
    engine::LogWarning("[SpriteExtension] picture bytes do not decode (", bytes.size(), " bytes)");
    return std::make_shared<engine::Texture>(2, 2, std::vector<uint8_t>(2 * 2 * 4, 0));
}

SpriteExtension::Image SpriteExtension::ToTextureWithEmpty(std::span<const uint8_t> bytes)
{
    auto decoded = engine::ImageData::Decode(bytes);
    if (!decoded || decoded->Empty())
        return nullptr;
    return FromImageData(std::move(*decoded));
}

SpriteExtension::Picture SpriteExtension::ToSprite(std::span<const uint8_t> bytes)
{
    // Goes through ToTexture2D, so bytes that do not decode give a picture of the placeholder and
    // not null. A caller that must tell the two apart starts from ToTextureWithEmpty.
    return ToSprite(ToTexture2D(bytes));
}

SpriteExtension::Picture SpriteExtension::ToSprite(const Image& image)
{
    if (!image)
        return nullptr;
    return engine::Sprite::Whole(image, image->Name());
}

SpriteExtension::Image SpriteExtension::GetThumbnails(const Image& image, int scale)
{
    if (!image || scale < 1)
        return nullptr;
    // The division may reach 0, which the overload raises to 1: a 100 x 2 image at scale 3 asks
    // for 33 x 0 and gets 33 x 1.
    return GetThumbnails(image, image->Width() / scale, image->Height() / scale);
}

SpriteExtension::Image SpriteExtension::GetThumbnails(const Image& image, int width, int height)
{
    if (!image || image->Width() <= 0 || image->Height() <= 0)
        return nullptr;
    const int sourceW = image->Width();
    const int sourceH = image->Height();
    // std::clamp needs its lower limit not to exceed the upper one, which the check for a positive
    // source size above ensures.
    width = std::clamp(width, 1, sourceW);
    height = std::clamp(height, 1, sourceH);
    // Whole steps, at least 1 after the clamp. From 100 to 30 columns the step is 3, the last
    // sample is column 29 * 3 = 87, and the 12 columns to its right are left out; rows lose their
    // remainder at the top in the same way.
    const int stepX = sourceW / width;
    const int stepY = sourceH / height;

    BottomUp source(sourceW, sourceH, image->Pixels());
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 0);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            int si = i * stepX;
            int sj = j * stepY;
            if (source.Inside(si, sj))
                std::copy_n(source.At(si, sj), 4, MutableAt(out, width, height, i, j));
        }
    return std::make_shared<engine::Texture>(width, height, std::move(out));
}

SpriteExtension::Picture SpriteExtension::GetThumbnails(const Picture& picture, int scale)
{
    return ToSprite(GetThumbnails(ImageOf(picture), scale));
}

SpriteExtension::Picture SpriteExtension::GetThumbnails(const Picture& picture, int width, int height)
{
    return ToSprite(GetThumbnails(ImageOf(picture), width, height));
}

SpriteExtension::Image SpriteExtension::GetCut(const Image& image, int width, int height)
{
    if (!image || width <= 0 || height <= 0)
        return nullptr;
    const int sourceW = image->Width();
    const int sourceH = image->Height();
    // The smaller ratio is used so that the sampled area fits both ways. A 400 x 600 source cut to
    // 130 x 190 gives min(3, 3) = 3, with offsets (400 - 390) / 2 = 5 and (600 - 570) / 2 = 15. A
    // source smaller than the crop gives 0, which becomes 1: it is not enlarged.
    int factor = std::min(sourceW / width, sourceH / height);
    if (factor < 2)
        factor = 1;
    // Truncated towards zero, so a source smaller than the crop is centred too.
    const int ox = static_cast<int>((sourceW - static_cast<double>(width) * factor) * 0.5);
    // An offset is negative when the source is the smaller one: 100 columns cut to 130 start at
    // -15, so output columns 0 to 14 and 115 to 129 have no source pixel.
    const int oy = static_cast<int>((sourceH - static_cast<double>(height) * factor) * 0.5);

    BottomUp source(sourceW, sourceH, image->Pixels());
    // Positions that fail the Inside test keep this fill. Copied pixels bring their own alpha
    // along.
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 255);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            int si = ox + factor * i;
            int sj = oy + factor * j;
            if (source.Inside(si, sj))
                std::copy_n(source.At(si, sj), 4, MutableAt(out, width, height, i, j));
        }
    return std::make_shared<engine::Texture>(width, height, std::move(out));
}

SpriteExtension::Picture SpriteExtension::GetCut(const Picture& picture, int width, int height)
{
    return ToSprite(GetCut(ImageOf(picture), width, height));
}

SpriteExtension::Image SpriteExtension::WriteTo(const Image& source, const Image& dest)
{
    if (!source || !dest)
        return dest;
    const int sw = source->Width();
    const int sh = source->Height();
    const int dw = dest->Width();
    const int dh = dest->Height();
    // Negative when the source is larger than dest. A 7 wide source on a 4 wide dest starts at -3
    // / 2 = -1, so its columns 1 to 4 are drawn and the others are skipped below.
    const int left = (dw - sw) / 2;
    const int bottom = (dh - sh) / 2;

    BottomUp from(sw, sh, source->Pixels());
    // The drawing goes into a copy, and dest gets it in one step at the end.
    std::vector<uint8_t> pixels = dest->Pixels();
    for (int j = 0; j < sh; ++j)
        for (int i = 0; i < sw; ++i) {
            int di = left + i;
            int dj = bottom + j;
            if (di < 0 || dj < 0 || di >= dw || dj >= dh)
                continue;
            uint8_t* to = MutableAt(pixels, dw, dh, di, dj);
            std::copy_n(from.At(i, j), 3, to);
            // Nothing is blended: a transparent source pixel also replaces what lay under it, with
            // its colour bytes made opaque.
            to[3] = 255;
        }
    dest->SetPixels(dw, dh, std::move(pixels));
    return dest;
}

} // namespace Corvane::CorvaneSprites
