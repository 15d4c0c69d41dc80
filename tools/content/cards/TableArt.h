#pragma once
// The table's markers around the faces: the empty places and the recycle
// button. (Backgrounds and card backs are drawn by tools/content/theme_art.)
#include "FaceSet.h"

#include <filesystem>

namespace cardart {

// The empty foundation ("A") and the empty tableau pile ("K").
Surface MakeEmptyPlace(const char* letter);
// The recycle button: a circular arrow, bright when recycling is possible.
Surface MakeRecycle(bool on);

} // namespace cardart
