/*
 * Turns photo bytes into theme pictures in two steps: Cover checks, decodes, crops, reduces and
 * uprights the photo, then MakeCardBack or MakeBackground finishes and encodes it. Cover works in
 * the stored, unturned orientation until its last line. Failure travels in the Refusal, so Ok has
 * to be asked before the image is used. Nothing is shared between calls.
 */
#include "game/helpers/PhotoTheme.h"

#include "engine/media/ExifOrientation.h"
#include "engine/media/ImageData.h"
#include "engine/media/JpegReduced.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest centred rectangle of the target's shape inside w x h.
void CentreOfShape(int w, int h, int tw, int th, int& x, int& y, int& cw, int& ch)
{
    // The shapes are compared by cross-multiplying in 64 bits: 6000 x 4000 for a target of 130 x
    // 190 compares 1,140,000 with 520,000, so the sides are cut, giving cw 2737 at x 1631.
    if (static_cast<long long>(w) * th > static_cast<long long>(h) * tw) {
        ch = h;
        cw = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * tw / th)));
    } else {
        cw = w;
        ch = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * th / tw)));
    }
    x = (w - cw) / 2;
    y = (h - ch) / 2;
}

void OnWhite(engine::ImageData& image)
{
    std::vector<uint8_t>& p = image.Pixels();
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255)
            continue;
        // Adding 127 rounds to nearest: black at alpha 128 becomes 32512 / 255 = 127.
        for (int c = 0; c < 3; ++c)
            p[i + c] = static_cast<uint8_t>((p[i + c] * a + 255 * (255 - a) + 127) / 255);
        p[i + 3] = 255;
    }
}

// Transparent outside a rounded rectangle, as the catalogue's backs are.
void RoundCorners(engine::ImageData& image, double radius)
{
    const int w = image.Width(), h = image.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The nearest point of the rectangle shrunk by the radius; d is the pixel centre's
            // distance from it. With radius 10.5, pixel (0, 0) has cx and cy 10.5 and d about
            // 14.1, so it becomes fully transparent.
            const double cx = std::clamp(x + 0.5, radius, w - radius), cy = std::clamp(y + 0.5, radius, h - radius);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= radius - 1)
                continue;
            engine::ImageData::Pixel p = image.GetPixel(x, y);
            p.a = static_cast<uint8_t>(p.a * std::clamp(radius - d, 0.0, 1.0));
            image.SetPixel(x, y, p);
        }
}

} // namespace

engine::ImageData PhotoTheme::Cover(std::span<const uint8_t> bytes, int width, int height, Refusal& refusal)
{
    // Set first, so the plain early returns below already carry it.
    refusal = Refusal::NotAPicture;
    auto declared = engine::ImageData::DeclaredSize(bytes);
    if (!declared || declared->width <= 0 || declared->height <= 0)
        return {};
    // Divided, not multiplied: a header may declare sides whose product overflows.
    if (declared->width > kMaxPixels / declared->height) {
        refusal = Refusal::TooLarge;
        return {};
    }
    const int turn = engine::ExifOrientation(bytes);
    // Crop and reduce before turning, so only the small result is turned.
    const int tw = engine::SwapsSides(turn) ? height : width, th = engine::SwapsSides(turn) ? width : height;
    // A JPEG is decoded at the smallest scale whose centre still covers the target.
    int denominator = 1;
    {
        int x = 0, y = 0, cw = 0, ch = 0;
        CentreOfShape(static_cast<int>(declared->width), static_cast<int>(declared->height), tw, th, x, y, cw, ch);
        // For the 1080 x 1920 table an unturned 6000 x 4000 photo is cut to 2250 x 4000: half of
        // that still covers (1125 x 2000), a quarter does not (562 wide), so the denominator is 2.
        while (denominator < 8 && cw / (denominator * 2) >= tw && ch / (denominator * 2) >= th)
            denominator *= 2;
    }
    std::optional<engine::ImageData> decoded =
        bytes[0] == 0xFF ? engine::DecodeJpegReduced(bytes, denominator) : engine::ImageData::Decode(bytes);
    if (!decoded || decoded->Empty())
        return {};
    int x = 0, y = 0, cw = 0, ch = 0;
    // Computed again, as the decoded picture may be smaller than the declared size by the
    // denominator.
    CentreOfShape(decoded->Width(), decoded->Height(), tw, th, x, y, cw, ch);
    engine::ImageData reduced = decoded->Cropped(x, y, cw, ch).Scaled(tw, th);
    decoded.reset();
    OnWhite(reduced);
    refusal = Refusal::None;
    return engine::Oriented(reduced, turn);
}

PhotoTheme::Result PhotoTheme::MakeCardBack(std::span<const uint8_t> bytes)
{
    Result result;
    engine::ImageData photo = Cover(bytes, kBackW - 2 * kBackRim, kBackH - 2 * kBackRim, result.refusal);
    if (!result.Ok())
        return result;
    engine::ImageData back(kBackW, kBackH, engine::ImageData::Pixel{255, 255, 255, 255});
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x)
            back.SetPixel(x + kBackRim, y + kBackRim, photo.GetPixel(x, y));
    RoundCorners(back, 10.5);
    // The transparent corners need a format with alpha, hence PNG here and JPEG for the
    // background.
    result.file = back.EncodePng();
    if (result.file.empty())
        result.refusal = Refusal::NotAPicture;
    return result;
}

PhotoTheme::Result PhotoTheme::MakeBackground(std::span<const uint8_t> bytes)
{
    Result result;
    engine::ImageData table = Cover(bytes, kTableW, kTableH, result.refusal);
    if (!result.Ok())
        return result;
    result.file = table.EncodeJpeg(88);
    result.thumbnail = table.Scaled(kTableW / 3, kTableH / 3).EncodeJpeg(85);
    // An encoder that returns nothing is reported as a refusal, so Ok also means that both files
    // have content.
    if (result.file.empty() || result.thumbnail.empty())
        result.refusal = Refusal::NotAPicture;
    return result;
}
