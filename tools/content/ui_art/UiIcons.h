#pragma once
// The interface's pictograms: white on clear, 96 x 96, tinted by the image
// colour where they are shown.
#include "Surface.h"

#include <cairo.h>

#include <vector>

namespace uiart {

struct Icon {
    const char* name;
    void (*draw)(cairo_t* cr);
};

// The new-game menu's, the win popup's, the statistics', the rating's and the
// photo tile's pictograms.
std::vector<Icon> PopupIcons();
// The settings' pictograms.
std::vector<Icon> SettingsIcons();
// The daily calendar's pictograms.
std::vector<Icon> CalendarIcons();

// Every pictogram, in the atlas's order.
std::vector<Icon> AllIcons();

SurfacePtr DrawIcon(const Icon& icon);

} // namespace uiart
