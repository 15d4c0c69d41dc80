// Pictograms of the settings.
#include "CairoShapes.h"
#include "IconPen.h"
#include "UiIcons.h"

namespace uiart {
namespace {

using contentart::RoundedRect;

// Three cards fanned about a pivot at (48, 110), below the canvas. A card's centre is 67 above the
// pivot, so the upright one sits at (48, 43) and the one at -16 degrees near (29.5, 45.6). They go
// left to right, each finished before the next begins.
void Draw3(cairo_t* cr)
{
    for (double angle : {-16.0, 0.0, 16.0}) {
        cairo_save(cr);
        cairo_translate(cr, 48, 110);
        cairo_rotate(cr, Deg(angle));
        RoundedRect(cr, -14, -88, 28, 42, 6);
        // cairo keeps the path apart from the saved state, so the turned outline survives the
        // restore and is stroked in canvas units.
        cairo_restore(cr);
        ClearAround(cr, 3.5, Inside::Clear);
        Stroke(cr);
    }
}

// An open right hand, palm out: four fingers side by side and the thumb
// reaching out to the left.
void Hand(cairo_t* cr)
{
    const double r = 6.5;
    // Edges of the four fingers, 13 apart, which is twice r, so each cap is an exact half circle.
    // Neighbours share an edge: the second finger runs from 41 to 54 with its cap centred at
    // (47.5, 26.5).
    const double sides[] = {28, 41, 54, 67, 80};
    const double tips[] = {28, 20, 23, 32};
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, sides[i], i == 0 ? 56 : 50);
        cairo_line_to(cr, sides[i], tips[i] + r);
        cairo_arc(cr, (sides[i] + sides[i + 1]) / 2, tips[i] + r, r, Deg(180), Deg(360));
        cairo_line_to(cr, sides[i + 1], 50);
        Stroke(cr);
    }
    const double tipX = 16, tipY = 50, baseX = 30, baseY = 70;
    const double len = std::hypot(tipX - baseX, tipY - baseY);
    // Unit normal of the thumb's axis, about (0.82, -0.57). Stepping back by r along it gives the
    // thumb's outer edge, which starts near (24.7, 73.7).
    const double nx = -(tipY - baseY) / len, ny = (tipX - baseX) / len; // towards the fingers
    cairo_move_to(cr, 80, 50);
    cairo_line_to(cr, 80, 62);
    cairo_curve_to(cr, 80, 76, 70, 86, 56, 86);
    cairo_line_to(cr, 46, 86);
    cairo_curve_to(cr, 38, 86, 31, 82, baseX - r * nx, baseY - r * ny);
    cairo_line_to(cr, tipX - r * nx, tipY - r * ny);
    // Half a turn around the tip, from about 145 to 325 degrees; the added full turn keeps the end
    // above the start.
    cairo_arc(cr, tipX, tipY, r, std::atan2(-ny, -nx), std::atan2(ny, nx) + 2 * M_PI);
    cairo_line_to(cr, 28, 56);
    Stroke(cr);
}

void Infobar(cairo_t* cr)
{
    Ring(cr, 48, 48, 36);
    cairo_move_to(cr, 48, 26);
    cairo_line_to(cr, 48, 48);
    cairo_line_to(cr, 62, 57);
    Stroke(cr);
}

void Hint(cairo_t* cr)
{
    cairo_move_to(cr, 38, 65);
    cairo_curve_to(cr, 38, 59, 34, 57, 29.6, 53.4);
    // Runs over the top from 140 round to 40 degrees. The curve before it must end on the arc's
    // start, 48 + 24 cos 140 = 29.6 and 38 + 24 sin 140 = 53.4, or cairo_arc adds a joining line.
    cairo_arc(cr, 48, 38, 24, Deg(140), Deg(400));
    cairo_curve_to(cr, 62, 57, 58, 59, 58, 65);
    cairo_close_path(cr);
    Stroke(cr);
    Line(cr, 38, 76, 58, 76);
    Line(cr, 42, 85, 54, 85);
}

void Bell(cairo_t* cr)
{
    cairo_move_to(cr, 17, 70);
    cairo_curve_to(cr, 25, 64, 26, 56, 26, 44);
    cairo_arc(cr, 48, 44, 22, Deg(180), Deg(360));
    cairo_curve_to(cr, 70, 56, 71, 64, 79, 70);
    cairo_close_path(cr);
    Stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 48, 76, 9, Deg(20), Deg(160));
    Stroke(cr);
    Line(cr, 48, 13, 48, 22);
}

void Sound(cairo_t* cr)
{
    cairo_move_to(cr, 14, 38);
    cairo_line_to(cr, 29, 38);
    cairo_line_to(cr, 49, 20);
    cairo_line_to(cr, 49, 76);
    cairo_line_to(cr, 29, 58);
    cairo_line_to(cr, 14, 58);
    cairo_close_path(cr);
    Stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 48, 15, Deg(-42), Deg(42));
    Stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 48, 29, Deg(-46), Deg(46));
    Stroke(cr);
}

void Magic(cairo_t* cr)
{
    // Both strokes and the large sparkle's centre lie on x + y = 96, so they read as one stick
    // with a gap near its tip.
    Line(cr, 16, 80, 50, 46);
    Line(cr, 57, 39, 62, 34);
    Sparkle(cr, 72, 24, 15);
    Sparkle(cr, 84, 52, 7);
    Dot(cr, 44, 18, 4);
}

void Help(cairo_t* cr)
{
    Ring(cr, 48, 48, 36);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 48, 38, 11, Deg(180), Deg(400));
    cairo_curve_to(cr, 52, 49, 48, 51, 48, 57);
    Stroke(cr);
    Dot(cr, 48, 68, 4.8);
}

// A palette: a round board with a bite out of its lower right and four
// daubs of paint.
void Theme(cairo_t* cr)
{
    const double cx = 48, cy = 48, r = 36;
    cairo_new_sub_path(cr);
    // Leaves out the sector from 12 to 78 degrees; the two curves cut inwards there and end on the
    // arc's own start, about (55.5, 83.2).
    cairo_arc(cr, cx, cy, r, Deg(78), Deg(372));
    cairo_curve_to(cr, 72, 57, 64, 58, 62, 66);
    cairo_curve_to(cr, 60, 74, 62, 78, cx + r * std::cos(Deg(78)), cy + r * std::sin(Deg(78)));
    cairo_close_path(cr);
    Stroke(cr);
    for (double a : {150.0, 205.0, 255.0, 310.0})
        Dot(cr, cx + 20 * std::cos(Deg(a)), cy + 20 * std::sin(Deg(a)), 5.5);
}

void Collection(cairo_t* cr)
{
    RoundedRect(cr, 12, 18, 72, 60, 9);
    Stroke(cr);
    cairo_move_to(cr, 18, 72);
    cairo_line_to(cr, 38, 50);
    cairo_line_to(cr, 52, 64);
    cairo_line_to(cr, 62, 54);
    cairo_line_to(cr, 78, 70);
    Stroke(cr);
    Dot(cr, 62, 36, 6);
}

void Privacy(cairo_t* cr)
{
    cairo_move_to(cr, 48, 13);
    cairo_line_to(cr, 76, 23);
    cairo_line_to(cr, 76, 45);
    cairo_curve_to(cr, 76, 66, 63, 78, 48, 85);
    cairo_curve_to(cr, 33, 78, 20, 66, 20, 45);
    cairo_line_to(cr, 20, 23);
    cairo_close_path(cr);
    Stroke(cr);
    // Reaches down to 50.5, past the line's start at 48, so the two merge into a keyhole.
    Dot(cr, 48, 44, 6.5);
    Line(cr, 48, 48, 48, 61);
}

void Quit(cairo_t* cr)
{
    cairo_move_to(cr, 52, 30);
    cairo_line_to(cr, 52, 14);
    cairo_line_to(cr, 16, 14);
    cairo_line_to(cr, 16, 82);
    cairo_line_to(cr, 52, 82);
    cairo_line_to(cr, 52, 66);
    Stroke(cr);
    Line(cr, 34, 48, 82, 48);
    Chevron(cr, 82, 48, 0, 14);
}

// The lock on a monthly puzzle's pieces and on its locked pages.
void Padlock(cairo_t* cr)
{
    RoundedRect(cr, 20, 42, 56, 42, 8);
    Fill(cr);
    cairo_move_to(cr, 32, 42);
    cairo_line_to(cr, 32, 30);
    cairo_curve_to(cr, 32, 9, 64, 9, 64, 30);
    cairo_line_to(cr, 64, 42);
    Stroke(cr);
}

} // namespace

// The order matters: AllIcons keeps it and DrawAtlas places pictograms by index, so inserting one
// moves those after it. The names become keys in ui.json.
std::vector<Icon> SettingsIcons()
{
    return {
        {"icon_draw3", Draw3},     {"icon_hand", Hand},
        {"icon_infobar", Infobar}, {"icon_hint", Hint},
        {"icon_bell", Bell},       {"icon_sound", Sound},
        {"icon_magic", Magic},     {"icon_help", Help},
        {"icon_theme", Theme},     {"icon_collection", Collection},
        {"icon_privacy", Privacy}, {"icon_quit", Quit},
        {"padlock", Padlock},
    };
}

} // namespace uiart
