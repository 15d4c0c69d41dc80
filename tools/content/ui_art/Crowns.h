#pragma once
// The calendar's crown for a day won: gold when won on the day itself,
// pewter when won later. One geometry, so either may stand in a cell.
#include "Surface.h"

namespace uiart {

constexpr int kCrownWidth = 96;
constexpr int kCrownHeight = 80;

enum class CrownMetal { Gold, Pewter };

SurfacePtr DrawCrown(CrownMetal metal);

} // namespace uiart
