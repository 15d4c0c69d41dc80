/*
 * Wraps a picture's encoded bytes in a function that decodes them afresh at each call. The short
 * form only supplies the usual decoder to the other.
 */
#include "engine/assets/PictureSource.h"

#include <memory>

namespace engine {

Texture::Source PictureSource::FromBytes(std::vector<uint8_t> encoded)
{
    return FromBytes(std::move(encoded), [](std::span<const uint8_t> bytes) { return ImageData::Decode(bytes); });
}

Texture::Source PictureSource::FromBytes(std::vector<uint8_t> encoded,
                                         std::function<std::optional<ImageData>(std::span<const uint8_t>)> decode)
{
    // Copies of the returned function share this one buffer instead of each holding the bytes.
    auto kept = std::make_shared<const std::vector<uint8_t>>(std::move(encoded));
    return [kept, decode = std::move(decode)]() -> std::optional<std::vector<uint8_t>> {
        std::optional<ImageData> image = decode(*kept);
        if (!image)
            return std::nullopt;
        return std::move(image->Pixels());
    };
}

} // namespace engine
