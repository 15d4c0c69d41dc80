#include "Scenes.h"

#include "Painters.h"

namespace monthlyart {

// The first picture of a month is always out of doors, the second indoors;
// the third alternates between the sea and a quilt from year to year.
SceneKind KindOf(const PictureId& id)
{
    if (id.puzzle == 1)
        return SceneKind::Landscape;
    if (id.puzzle == 2)
        return SceneKind::StillLife;
    return (id.year + id.month) % 2 ? SceneKind::Harbour : SceneKind::Quilt;
}

themeart::Surface Paint(const PictureId& id, int size)
{
    const unsigned seed = static_cast<unsigned>(id.year * 1000 + id.month * 10 + id.puzzle);
    themeart::Surface surface = themeart::NewSurface(size, size);
    cairo_t* cr = cairo_create(surface.get());
    const Season season = SeasonOf(id.month);
    Rng rng(seed);
    const double s = size;
    switch (KindOf(id)) {
    case SceneKind::Landscape:
        PaintLandscape(cr, s, season, rng, seed);
        break;
    case SceneKind::Harbour:
        PaintHarbour(cr, s, season, rng, seed);
        break;
    case SceneKind::StillLife:
        PaintStillLife(cr, s, season, rng);
        break;
    case SceneKind::Quilt:
        PaintQuilt(cr, s, season, rng);
        break;
    }
    themeart::Vignette(cr, size, size, 0.18);
    cairo_destroy(cr);
    return surface;
}

} // namespace monthlyart
