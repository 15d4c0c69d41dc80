#pragma once
// Pictures decoded on worker threads before anything asks for them. A later
// ImageData::Decode (or DecodeJpegReduced) of equal bytes takes the picture
// decoded ahead, waiting for it while it is still in flight, instead of
// decoding again; bytes nobody started decode as always. A hint only: what a
// picture decodes to never depends on it.
//
//   engine::DecodeAhead::Start("sprites/bg_start.png", *bytes);   // start-up, early
//   ...
//   auto image = engine::ImageData::Decode(*bytes);                // ready, or waits
//   ...
//   engine::DecodeAhead::Forget();                                 // once the table shows
#include "engine/media/ImageData.h"

#include <optional>
#include <span>
#include <string>

namespace engine {

class DecodeAhead {
public:
    // Decodes a copy of `bytes` on a worker: whole, or for `denominator` 2, 4 or 8
    // reduced as DecodeJpegReduced does. A `label` started once is not started
    // again (a picture that two screens share).
    static void Start(const std::string& label, std::span<const uint8_t> bytes, int denominator = 1);
    // The picture decoded ahead from bytes equal to these at this reduction,
    // taken out (the outer nullopt when none was started, or it was taken).
    static std::optional<std::optional<ImageData>> Take(std::span<const uint8_t> bytes, int denominator = 1);
    // Drops the pictures nobody took, after their workers end.
    static void Forget();
};

} // namespace engine
