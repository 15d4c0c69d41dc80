#pragma once
// A picture in memory: RGBA, 8 bits per channel, not premultiplied, row 0 at
// the top, rows packed without padding.
//
//   auto image = engine::ImageData::Decode(bytes);      // PNG or JPEG
//   if (image) {
//       auto thumb = image->Scaled(130, 190);
//       auto png = thumb.EncodePng();
//   }
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class ImageData {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    ImageData() = default;
    // Transparent black, or filled with one colour.
    ImageData(int width, int height);
    ImageData(int width, int height, Pixel fill);
    // `rgba` holds width * height * 4 bytes; a wrong size gives an empty image.
    ImageData(int width, int height, std::vector<uint8_t> rgba);

    struct Size {
        long long width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };
    // The size a PNG's IHDR or a JPEG's frame header declares, read without
    // decoding; nullopt when neither header can be found.
    static std::optional<Size> DeclaredSize(std::span<const uint8_t> bytes);
    // PNG or JPEG bytes; anything else, a damaged file or one that declares more
    // than kMaxPixels gives nullopt. The size is checked before decoding starts.
    static std::optional<ImageData> Decode(std::span<const uint8_t> bytes);
    // Four times the largest picture the game shows (a 1080 x 1920 background),
    // so that decoding and scaling one picture stays near 200 MB at most.
    static constexpr long long kMaxPixels = 4096LL * 2048LL;
    // Empty for an empty image or when the encoder fails.
    std::vector<uint8_t> EncodePng() const;
    // quality 0..100; JPEG has no alpha, so the colour channels are written as they are.
    std::vector<uint8_t> EncodeJpeg(int quality) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& Pixels() { return pixels_; }

    // Outside the image: GetPixel gives transparent black, SetPixel does nothing.
    Pixel GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Pixel pixel);

    // Box filter when shrinking, bilinear when growing; colours are weighted by
    // alpha so transparent pixels do not darken the edges. Empty when the
    // result, or the new width at the old height, is over kMaxPixels.
    ImageData Scaled(int width, int height) const;
    // The part of the rectangle that lies inside the image.
    ImageData Cropped(int x, int y, int width, int height) const;

    bool operator==(const ImageData&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
