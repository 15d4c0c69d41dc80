#pragma once
// Card backs, 150 x 210: the size the table draws a card at (backs 120
// pixels wide or more are not scaled). All share a white rim and a thin inner
// line, so they read as cards on any table.
#include "ArtIo.h"

#include <functional>
#include <string>
#include <vector>

namespace themeart {

constexpr int kBackW = 150, kBackH = 210;

struct CardBack {
    std::string file; // name under theme/cardbackground/
    std::function<Surface()> make;
};

// blue, crimson, emerald, deco, starry, tartan, waves, amber.
std::vector<CardBack> CardBacks();

} // namespace themeart
