#pragma once
// An 8-bit RGB or RGBA PNG decoded by libpng straight into RGBA rows, without
// the intermediate surface, conversion and copy of the general path: the
// start-up pictures are of these kinds.
//
//   engine::PngDirect result = engine::DecodePngDirect(bytes);
//   if (result.outcome == engine::PngDirect::Outcome::Other)
//       ...                                   // another kind: decode it the general way
//
// Check the declared size before calling: this allocates what the header asks.
#include "engine/media/ImageData.h"

#include <optional>
#include <span>

namespace engine {

struct PngDirect {
    enum class Outcome {
        Decoded,
        Damaged,
        // Palette, grey, 16-bit or a transparent colour: left to the general decoder.
        Other,
    };
    Outcome outcome = Outcome::Other;
    std::optional<ImageData> image;
};

PngDirect DecodePngDirect(std::span<const uint8_t> bytes);

} // namespace engine
