#pragma once
// The settings' on/off switch, as two coloured pictures of one geometry so
// swapping them moves nothing.
#include "Surface.h"

namespace uiart {

constexpr int kSwitchWidth = 132;
constexpr int kSwitchHeight = 76;

enum class SwitchState { On, Off };

SurfacePtr DrawSwitch(SwitchState state);

} // namespace uiart
