/*
 * Joins the three pictogram groups into one list, whose order decides their cells in the atlas,
 * and draws a given pictogram on its own clear surface.
 */
#include "UiIcons.h"

#include "IconPen.h"

namespace uiart {

std::vector<Icon> AllIcons()
{
    std::vector<Icon> icons = PopupIcons();
    for (const Icon& icon : SettingsIcons())
        icons.push_back(icon);
    for (const Icon& icon : CalendarIcons())
        icons.push_back(icon);
    return icons;
}

SurfacePtr DrawIcon(const Icon& icon)
{
    SurfacePtr s = NewSurface(kIconSize, kIconSize);
    cairo_t* cr = cairo_create(s.get());
    icon.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

} // namespace uiart
