#pragma once
// The interface atlas: white shapes and pictograms on one texture, each
// named in ui.json with its rectangle and, for nine-sliced shapes, a border.
#include "Surface.h"

#include <filesystem>
#include <string>
#include <vector>

namespace uiart {

struct AtlasEntry {
    std::string name;
    int x, y, w, h, border;
};

struct Atlas {
    SurfacePtr surface;
    std::vector<AtlasEntry> entries;
};

Atlas DrawAtlas();

// Writes DIR/ui.png and DIR/ui.json.
bool WriteAtlas(const Atlas& atlas, const std::filesystem::path& dir);

} // namespace uiart
