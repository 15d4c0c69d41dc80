#pragma once
// The magic booster's wand (a dark stick with a silver tip and a gold star
// above it), its sparkle and the button's glow.
#include "Surface.h"

namespace uiart {

constexpr int kWandWidth = 120;
constexpr int kWandHeight = 360;
constexpr int kSparkleSize = 48;
constexpr int kMagicGlowSize = 200;

SurfacePtr DrawWand();
SurfacePtr DrawSparkle();
SurfacePtr DrawMagicGlow();

} // namespace uiart
