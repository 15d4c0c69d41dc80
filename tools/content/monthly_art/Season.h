#pragma once
// The colours and features of a month, shared by every scene of its event.
#include "ArtIo.h"

namespace monthlyart {

using themeart::Rgb;

enum class Foliage { Pine, Leafy, Blossom, Autumn };

struct Season {
    int month = 1; // 1..12
    Rgb skyTop, skyLow, sun;
    Rgb far, mid, near;
    Rgb leaves, flowerA, flowerB;
    Rgb water, wall, cloth;
    Foliage foliage = Foliage::Leafy;
    bool snow = false;
};

Season SeasonOf(int month);

} // namespace monthlyart
