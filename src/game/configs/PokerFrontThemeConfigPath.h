#pragma once
// One card of a face set with a centre picture of its own (typically a court
// card): the frame to draw and where.
#include "engine/core/Math.h"

#include <string>

struct PokerFrontThemeConfigPath {
    int index = 0;    // card index 0..51
    std::string path; // frame name in the set's sheet
    engine::Vec2 bottom_center_pos;
};
