#pragma once
// Table backgrounds, portrait 1080 x 1920. Each keeps the middle calm and
// mid-dark, so white card faces and the pile markers read well on it.
#include "ArtIo.h"

#include <functional>
#include <string>
#include <vector>

namespace themeart {

constexpr int kTableW = 1080, kTableH = 1920;

struct Background {
    std::string file; // name under theme/background/, with its extension
    std::function<Surface()> make;
};

// felt, midnight, walnut, dusk, mosaic (PNG), aurora.
std::vector<Background> Backgrounds();

} // namespace themeart
