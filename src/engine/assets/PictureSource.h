#pragma once
// Sources for textures that may let their pixels go once uploaded (see
// Texture::SetSource): the picture's encoded bytes, kept (a tenth of its
// pixels or less), decoded again when the pixels are needed.
//
//   auto texture = std::make_shared<Texture>(w, h, std::move(decoded.Pixels()));
//   texture->SetSource(PictureSource::FromBytes(std::move(pngBytes)));
#include "engine/media/ImageData.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

struct PictureSource {
    // Decodes `encoded` (PNG or JPEG) as ImageData::Decode does.
    static Texture::Source FromBytes(std::vector<uint8_t> encoded);
    // Decodes `encoded` with `decode`, for pictures decoded some other way (at a reduced size).
    static Texture::Source FromBytes(std::vector<uint8_t> encoded,
                                     std::function<std::optional<ImageData>(std::span<const uint8_t>)> decode);
};

} // namespace engine
