#pragma once
// The pictures of the monthly event: three per month, each a whole scene
// painted from the month's season and a seed of its own.
#include "ArtIo.h"

namespace monthlyart {

enum class SceneKind { Landscape, Harbour, StillLife, Quilt };

struct PictureId {
    int year = 2025, month = 1, puzzle = 1; // puzzle from 1
};

SceneKind KindOf(const PictureId& id);
themeart::Surface Paint(const PictureId& id, int size);

} // namespace monthlyart
