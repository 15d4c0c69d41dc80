#pragma once
// A picture to look the interface art over with: every atlas entry tinted on
// the table's green, the pictograms at full size and at the sizes the
// popups show them, the nine-sliced shapes stretched, the switches, and the
// daily calendar on the cream panel and on the table's green.
#include "UiAtlas.h"

#include <filesystem>

namespace uiart {

bool WriteContactSheet(const Atlas& atlas, const std::filesystem::path& out);

} // namespace uiart
