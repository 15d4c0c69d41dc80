#pragma once
// The player's photo made into a card back or a table background. Pure work
// on bytes, meant for a worker thread: the size is read from the header and
// refused above kMaxPixels before anything is decoded, the camera's EXIF
// turn is applied, transparency is laid on white.
//
//   auto back = PhotoTheme::MakeCardBack(bytes);        // PNG, kBackW x kBackH
//   auto table = PhotoTheme::MakeBackground(bytes);     // JPEG and its third-size copy
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class ImageData;
}

class PhotoTheme {
public:
    // A 6000 x 4000 camera picture passes; a picture of gigabytes does not.
    static constexpr long long kMaxPixels = 48'000'000;
    // The catalogue's backs' size, with a white rim around the photo's centre region.
    static constexpr int kBackW = 150, kBackH = 210, kBackRim = 10;
    // The catalogue's backgrounds' size; the table covers the screen with it.
    static constexpr int kTableW = 1080, kTableH = 1920;

    enum class Refusal { None, NotAPicture, TooLarge };
    struct Result {
        Refusal refusal = Refusal::None;
        std::vector<uint8_t> file;      // the picture to store
        std::vector<uint8_t> thumbnail; // backgrounds only: a third of each side
        bool Ok() const { return refusal == Refusal::None; }
    };

    static Result MakeCardBack(std::span<const uint8_t> bytes);
    static Result MakeBackground(std::span<const uint8_t> bytes);

    // `width` x `height` of the upright photo's centre, reduced to cover it
    // (exposed for tests); an empty image for a refusal.
    static engine::ImageData Cover(std::span<const uint8_t> bytes, int width, int height, Refusal& refusal);
};
