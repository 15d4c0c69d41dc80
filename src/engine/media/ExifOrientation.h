#pragma once
// The orientation a camera wrote into a JPEG's EXIF block, and the image
// turned upright by it.
//
//   int turn = engine::ExifOrientation(bytes);          // 1 (upright) .. 8
//   engine::ImageData upright = engine::Oriented(image, turn);
//
// Only the headers before the picture data are read, and every offset is
// checked against the bytes, so a damaged or hostile file gives 1.
#include "engine/media/ImageData.h"

#include <cstdint>
#include <span>

namespace engine {

// 1..8 as EXIF numbers them; 1 when there is no JPEG, no EXIF block or no valid tag.
int ExifOrientation(std::span<const uint8_t> bytes);
// Whether the orientation swaps width and height (5 to 8).
inline bool SwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }
// The image as the camera meant it to be seen.
ImageData Oriented(const ImageData& image, int orientation);

} // namespace engine
