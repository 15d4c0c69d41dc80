#pragma once
// A JPEG decoded at 1/2, 1/4 or 1/8 of its size, straight from its DCT
// blocks: several times faster than a full decode for a picture that is
// reduced afterwards anyway (a photo turned into a card back).
//
//   auto half = engine::DecodeJpegReduced(bytes, 2);   // 3000 x 2000 of a 6000 x 4000
//
// Check the declared size before calling: this allocates what the header asks.
#include "engine/media/ImageData.h"

#include <optional>
#include <span>

namespace engine {

// `denominator` 1, 2, 4 or 8; nullopt for bytes that are not a whole JPEG.
std::optional<ImageData> DecodeJpegReduced(std::span<const uint8_t> bytes, int denominator);

} // namespace engine
