#pragma once
// The pictures around the faces: the card back, the table background with
// its reduced copy, the empty-place markers and the recycle button.
#include "FaceSet.h"

#include <filesystem>

namespace cardart {

// 150 x 210, the size the game draws it at (backs of 120 pixels or more are
// not scaled).
Surface MakeCardBack();
// Portrait felt, 1080 x 1920.
Surface MakeTableBackground();
// `source` shrunk by an integer factor with area averaging.
Surface Reduced(cairo_surface_t* source, int factor);
// The empty foundation ("A") and the empty tableau pile ("K").
Surface MakeEmptyPlace(const char* letter);
// The recycle button: a circular arrow, bright when recycling is possible.
Surface MakeRecycle(bool on);

// JPEG without alpha, colours as they stand.
bool WriteJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality);

} // namespace cardart
