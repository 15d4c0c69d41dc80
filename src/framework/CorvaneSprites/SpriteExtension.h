#pragma once
// Image utilities. An image is a decoded bitmap (engine::Texture), a picture
// a drawable made from it (engine::Sprite). Pixel positions (i, j) below count
// from the bottom-left corner, as the pictures' own coordinates do.
//
//   auto photo = SpriteExtension::ToTextureWithEmpty(bytes);   // null if not PNG/JPEG
//   auto small = SpriteExtension::GetThumbnails(photo, 3);     // a third of each side
//   auto back = SpriteExtension::GetCut(photo, 130, 190);      // centred crop
//   SpriteExtension::WriteTo(small, canvas);                   // centred, opaque
//
// These walk every pixel on the calling thread; use them on a download or a
// photo pick, not during play.
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Corvane::CorvaneSprites {

class SpriteExtension {
public:
    using Image = std::shared_ptr<engine::Texture>;
    using Picture = std::shared_ptr<engine::Sprite>;

    // PNG or JPEG bytes into a new image. Bytes that do not decode still give
    // an image: a 2 x 2 transparent placeholder (and a warning).
    static Image ToTexture2D(std::span<const uint8_t> bytes);
    // As ToTexture2D, but null when the bytes do not decode.
    static Image ToTextureWithEmpty(std::span<const uint8_t> bytes);

    static Picture ToSprite(std::span<const uint8_t> bytes);
    // A picture covering the whole image, pivot at the centre; null for null.
    static Picture ToSprite(const Image& image);

    // width / scale by height / scale (integer division); null for a scale
    // below 1.
    static Image GetThumbnails(const Image& image, int scale);
    // Nearest-pixel reduced copy; the target is limited to the source's size
    // (and kept at least 1 x 1).
    static Image GetThumbnails(const Image& image, int width, int height);
    // The picture's own rectangle of its image, reduced, as a new picture.
    static Picture GetThumbnails(const Picture& picture, int scale);
    static Picture GetThumbnails(const Picture& picture, int width, int height);

    // A width x height crop around the centre, reduced by a whole factor so
    // that most of the source fits; what falls outside the source is opaque
    // white. Null for a non-positive size.
    static Image GetCut(const Image& image, int width, int height);
    static Picture GetCut(const Picture& picture, int width, int height);

    // Draws `source` centred into `dest`, fully opaque, clipped to dest;
    // changes dest in place and returns it.
    static Image WriteTo(const Image& source, const Image& dest);
};

} // namespace Corvane::CorvaneSprites
