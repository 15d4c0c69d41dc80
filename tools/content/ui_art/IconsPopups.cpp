// Pictograms of the new-game menu, the win popup and the statistics.
#include "CairoShapes.h"
#include "IconPen.h"
#include "UiIcons.h"

namespace uiart {
namespace {

using contentart::RoundedRect;

// Two S curves that cross at (48, 48), the second passing over the first.
void Random(cairo_t* cr)
{
    cairo_move_to(cr, 14, 30);
    cairo_line_to(cr, 26, 30);
    cairo_curve_to(cr, 48, 30, 48, 66, 70, 66);
    cairo_line_to(cr, 82, 66);
    Stroke(cr);
    cairo_move_to(cr, 14, 66);
    cairo_line_to(cr, 26, 66);
    cairo_curve_to(cr, 48, 66, 48, 30, 70, 30);
    cairo_line_to(cr, 82, 30);
    // Must come after the first curve's stroke and before the second's. It wipes a band 15 wide,
    // the 7 px pen plus 4 on each side, so the lower line breaks at the crossing. The path
    // survives for the Stroke that follows.
    ClearAround(cr, 4, Inside::Keep);
    Stroke(cr);
    Chevron(cr, 82, 30, 0, 13);
    Chevron(cr, 82, 66, 0, 13);
}

void Winnable(cairo_t* cr)
{
    RoundedRect(cr, 22, 12, 52, 72, 9);
    Stroke(cr);
    cairo_move_to(cr, 34, 50);
    cairo_line_to(cr, 44, 60);
    cairo_line_to(cr, 62, 37);
    Stroke(cr);
}

void Vegas(cairo_t* cr)
{
    Ring(cr, 48, 48, 37);
    cairo_new_sub_path(cr);
    // The upper arc runs anticlockwise and ends at (48, 48.5), exactly where the lower one begins,
    // so the two join into one S without a connecting line. Moving one centre or radius means
    // adjusting the other.
    cairo_arc_negative(cr, 48, 39, 9.5, Deg(-30), Deg(-270));
    cairo_arc(cr, 48, 58, 9.5, Deg(-90), Deg(150));
    Stroke(cr);
    Line(cr, 48, 24, 48, 30);
    Line(cr, 48, 66, 48, 72);
}

void Replay(cairo_t* cr)
{
    cairo_new_sub_path(cr);
    // The arc runs clockwise from the right and stops at the top, (48, 20). The arrow head has its
    // tip there and points right, the way the arc is travelling.
    cairo_arc(cr, 48, 50, 30, Deg(-25), Deg(270));
    Stroke(cr);
    Chevron(cr, 48, 20, 0, 14);
}

void Daily(cairo_t* cr)
{
    RoundedRect(cr, 16, 20, 64, 62, 10);
    Stroke(cr);
    Line(cr, 16, 40, 80, 40);
    Line(cr, 34, 12, 34, 26);
    Line(cr, 62, 12, 62, 26);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            Dot(cr, 32 + col * 16, 55 + row * 14, 4.5);
}

void Stats(cairo_t* cr)
{
    // Each y and height add up to 82, so the bars share a foot; keep that sum when changing a
    // height.
    RoundedRect(cr, 15, 54, 18, 28, 4);
    RoundedRect(cr, 39, 36, 18, 46, 4);
    RoundedRect(cr, 63, 16, 18, 66, 4);
    Fill(cr);
}

void Close(cairo_t* cr)
{
    Line(cr, 26, 26, 70, 70);
    Line(cr, 70, 26, 26, 70);
}

void Time(cairo_t* cr)
{
    Ring(cr, 48, 55, 29);
    Line(cr, 40, 12, 56, 12);
    Line(cr, 48, 12, 48, 24);
    Line(cr, 71, 30, 77, 24);
    Line(cr, 48, 55, 60, 43);
}

void Moves(cairo_t* cr)
{
    RoundedRect(cr, 12, 48, 26, 36, 5);
    Stroke(cr);
    RoundedRect(cr, 58, 48, 26, 36, 5);
    Stroke(cr);
    cairo_move_to(cr, 25, 36);
    // The control points lie straight above the ends, so the curve comes down vertically and the
    // arrow head, turned 90 degrees, continues its line.
    cairo_curve_to(cr, 25, 12, 71, 12, 71, 36);
    Stroke(cr);
    Chevron(cr, 71, 37, Deg(90), 12);
}

void Score(cairo_t* cr)
{
    // The star spans 37 above its centre and about 30 below, so a centre of 51.5 puts its middle
    // at 48.
    StarPath(cr, 48, 51.5, 37, 16);
    Stroke(cr);
}

void Trophy(cairo_t* cr)
{
    cairo_move_to(cr, 28, 16);
    cairo_line_to(cr, 68, 16);
    cairo_line_to(cr, 68, 34);
    cairo_curve_to(cr, 68, 50, 58, 58, 48, 58);
    cairo_curve_to(cr, 38, 58, 28, 50, 28, 34);
    cairo_close_path(cr);
    Stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 28, 31, 10, Deg(90), Deg(270));
    Stroke(cr);
    cairo_new_sub_path(cr);
    // Runs from 90 to -90 degrees through 0, along the right side. A plain cairo_arc would raise
    // the end angle to 270 and bulge into the cup instead.
    cairo_arc_negative(cr, 68, 31, 10, Deg(90), Deg(-90));
    Stroke(cr);
    Line(cr, 48, 60, 48, 76);
    Line(cr, 32, 79, 64, 79);
}

void Celebrate(cairo_t* cr)
{
    // The cone is symmetrical about the rising diagonal through its tip: (28, 39) mirrors to (59,
    // 70).
    cairo_move_to(cr, 13, 85);
    cairo_line_to(cr, 28, 39);
    cairo_line_to(cr, 59, 70);
    cairo_close_path(cr);
    Stroke(cr);
    cairo_move_to(cr, 42, 33);
    cairo_curve_to(cr, 38, 23, 50, 21, 46, 11);
    Stroke(cr);
    cairo_move_to(cr, 63, 54);
    cairo_curve_to(cr, 73, 58, 75, 45, 86, 49);
    Stroke(cr);
    Dot(cr, 62, 31, 4.5);
    Dot(cr, 79, 70, 4.5);
    Sparkle(cr, 76, 19, 11);
}

// The rating's chosen star: the score's outline, filled.
void StarFull(cairo_t* cr)
{
    StarPath(cr, 48, 51.5, 37, 16);
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Fill would use up the path that Stroke still needs. The stroke adds the same 3.5 px outside
    // as on the score's star, so the two have the same outer size.
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    Stroke(cr);
}

void Camera(cairo_t* cr)
{
    // The body with the viewfinder's hump on top.
    cairo_move_to(cr, 20, 30);
    // One closed outline from the top left, clockwise. The sides at 12 and 84 plus half the pen
    // leave 8.5 px clear at the edges.
    cairo_line_to(cr, 33, 30);
    cairo_line_to(cr, 39, 20);
    cairo_line_to(cr, 57, 20);
    cairo_line_to(cr, 63, 30);
    cairo_line_to(cr, 76, 30);
    cairo_curve_to(cr, 81, 30, 84, 33, 84, 38);
    cairo_line_to(cr, 84, 72);
    cairo_curve_to(cr, 84, 77, 81, 80, 76, 80);
    cairo_line_to(cr, 20, 80);
    cairo_curve_to(cr, 15, 80, 12, 77, 12, 72);
    cairo_line_to(cr, 12, 38);
    cairo_curve_to(cr, 12, 33, 15, 30, 20, 30);
    cairo_close_path(cr);
    Stroke(cr);
    Ring(cr, 48, 54, 15);
    Dot(cr, 72, 41, 3.5);
}

} // namespace

// The names are keys: the contact sheet looks icons up by them and picks out pictograms by the
// "icon_" prefix. The functions draw from (0, 0) on a surface of their own, unlike the calendar
// shapes, which take an entry's rectangle.
std::vector<Icon> PopupIcons()
{
    return {
        {"icon_random", Random}, {"icon_winnable", Winnable}, {"icon_vegas", Vegas},   {"icon_replay", Replay},
        {"icon_daily", Daily},   {"icon_stats", Stats},       {"icon_close", Close},   {"icon_time", Time},
        {"icon_moves", Moves},   {"icon_score", Score},       {"icon_trophy", Trophy}, {"icon_celebrate", Celebrate},
        {"icon_star", StarFull}, {"icon_camera", Camera},
    };
}

} // namespace uiart
