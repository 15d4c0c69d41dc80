/*
 * Draws the pieces of a card face with cairo: suit signs, corner ranks, the blank face, court
 * pictures and aces. Suit signs start as outlines in a 100-unit box, which SuitPath scales into
 * place and DrawSuit fills; the courts and aces reuse them. Text follows a fixed order: UseFont
 * selects the font, SizeForCap sets its size from the height of an "8", and CentredInk places the
 * glyphs by their measured ink. The only shared state is the cairo context. The drawing functions
 * expect it to have no path on entry, and the colour, line width and font they set stay set
 * afterwards.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cardart {
namespace {

// Suit outlines in a 100 x 100 box, cairo's y down.
void HeartOutline(cairo_t* cr)
{
    cairo_move_to(cr, 50, 94);
    cairo_curve_to(cr, 22, 70, 3, 52, 3, 31);
    cairo_curve_to(cr, 3, 14, 15, 4, 28, 4);
    cairo_curve_to(cr, 39, 4, 47, 11, 50, 20);
    cairo_curve_to(cr, 53, 11, 61, 4, 72, 4);
    cairo_curve_to(cr, 85, 4, 97, 14, 97, 31);
    cairo_curve_to(cr, 97, 52, 78, 70, 50, 94);
    cairo_close_path(cr);
}

void SpadeOutline(cairo_t* cr)
{
    cairo_move_to(cr, 50, 3);
    cairo_curve_to(cr, 63, 23, 97, 37, 97, 60);
    cairo_curve_to(cr, 97, 75, 86, 84, 74, 84);
    cairo_curve_to(cr, 65, 84, 58, 80, 54, 73);
    cairo_curve_to(cr, 55, 85, 59, 92, 67, 97);
    cairo_line_to(cr, 33, 97);
    cairo_curve_to(cr, 41, 92, 45, 85, 46, 73);
    cairo_curve_to(cr, 42, 80, 35, 84, 26, 84);
    cairo_curve_to(cr, 14, 84, 3, 75, 3, 60);
    cairo_curve_to(cr, 3, 37, 37, 23, 50, 3);
    cairo_close_path(cr);
}

void DiamondOutline(cairo_t* cr)
{
    cairo_move_to(cr, 50, 2);
    cairo_curve_to(cr, 60, 20, 72, 36, 86, 50);
    cairo_curve_to(cr, 72, 64, 60, 80, 50, 98);
    cairo_curve_to(cr, 40, 80, 28, 64, 14, 50);
    cairo_curve_to(cr, 28, 36, 40, 20, 50, 2);
    cairo_close_path(cr);
}

void ClubOutline(cairo_t* cr)
{
    auto circle = [&](double cx, double cy, double r) {
        // Without a new sub-path, cairo_arc would draw a line from the previous point to the start
        // of the circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_close_path(cr);
    };
    circle(50, 26, 22);
    circle(25, 57, 22);
    circle(75, 57, 22);
    circle(50, 50, 13);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 46, 58);
    cairo_curve_to(cr, 46, 78, 42, 90, 32, 97);
    cairo_line_to(cr, 68, 97);
    cairo_curve_to(cr, 58, 90, 54, 78, 54, 58);
    cairo_close_path(cr);
}

// Extents relative to the pen origin: x and y lead to the ink's top-left corner, so y is negative
// for a glyph that rises above the baseline.
struct Ink {
    double x, y, w, h, advance;
};

// Measures with the font and size now set on the context, so both must be chosen before the call.
Ink Measure(cairo_t* cr, const std::string& text)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance};
}

// Draws `text` in the current font with its ink centred on (cx, baseline
// chosen by the caller), glyph by glyph with a small gap so "10" stays wide
// enough to read, narrowed to `maxWidth`.
void CentredInk(cairo_t* cr, const std::string& text, double cx, double baseline, double maxWidth, double gap)
{
    // The text is split byte by byte, which suits the plain ASCII that RankText returns.
    std::vector<Ink> inks;
    double total = 0;
    for (char c : text) {
        inks.push_back(Measure(cr, std::string(1, c)));
        total += inks.back().w;
    }
    // Gaps lie only between glyphs. The count is unsigned, so the text must hold at least one
    // character.
    total += gap * (inks.size() - 1);
    // Only too wide a text is narrowed: ink of 60 in a maxWidth of 48 gives 0.8, while ink of 40
    // keeps 1.0.
    double squeeze = total > maxWidth ? maxWidth / total : 1.0;
    cairo_save(cr);
    // With the origin moved to (cx, baseline), the horizontal squeeze works around the centre and
    // leaves height and baseline alone.
    cairo_translate(cr, cx, baseline);
    cairo_scale(cr, squeeze, 1);
    double pen = -total / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        // The pen marks where the ink should begin, so the glyph's left bearing is taken off. This
        // makes the gap a distance between ink and ink, whatever side space the font adds.
        cairo_move_to(cr, pen - inks[i].x, 0);
        cairo_text_path(cr, std::string(1, text[i]).c_str());
        pen += inks[i].w + gap;
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Font size that makes the digit "8" `cap` pixels high, and that digit's ink.
double SizeForCap(cairo_t* cr, double cap, Ink& eight)
{
    // Glyph height grows in proportion to font size when hinting is off, so one probe at 100 is
    // enough. If the "8" is 80 high there, a cap of 40 gives size 50.
    cairo_set_font_size(cr, 100);
    Ink probe = Measure(cr, "8");
    double size = 100 * cap / probe.h;
    cairo_set_font_size(cr, size);
    // Measured again at the final size, which stays set on the context; callers use this ink to
    // find their baseline.
    eight = Measure(cr, "8");
    return size;
}

// The crown has a fixed size, from about top - 1 to top + 45. Its parts are painted back to front:
// the body, the band over its lower edge, the balls on the three points, then the jewels along the
// middle of the band.
void Crown(cairo_t* cr, Rgb jewel, double cx, double top)
{
    cairo_move_to(cr, cx - 30, top + 34);
    cairo_line_to(cr, cx - 35, top + 9);
    cairo_line_to(cr, cx - 16, top + 23);
    cairo_line_to(cr, cx, top + 3);
    cairo_line_to(cr, cx + 16, top + 23);
    cairo_line_to(cr, cx + 35, top + 9);
    cairo_line_to(cr, cx + 30, top + 34);
    cairo_close_path(cr);
    SetRgb(cr, kGold);
    cairo_fill_preserve(cr);
    SetRgb(cr, kGoldDark);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    RoundedRect(cr, cx - 32, top + 33, 64, 12, 3);
    SetRgb(cr, kGold);
    cairo_fill_preserve(cr);
    SetRgb(cr, kGoldDark);
    cairo_stroke(cr);
    for (double dx : {-35.0, 0.0, 35.0}) {
        cairo_arc(cr, cx + dx, dx == 0 ? top + 3 : top + 9, 4.2, 0, 2 * M_PI);
        SetRgb(cr, kGold);
        cairo_fill_preserve(cr);
        SetRgb(cr, kGoldDark);
        cairo_stroke(cr);
    }
    for (double dx : {-18.0, 0.0, 18.0}) {
        cairo_arc(cr, cx + dx, top + 39, 3.4, 0, 2 * M_PI);
        SetRgb(cr, jewel);
        cairo_fill(cr);
    }
}

// The bloom is centred 22 below top. Petals reach 22.5 from that centre, so the flower begins
// almost exactly at top.
void Flower(cairo_t* cr, Rgb petal, double cx, double top)
{
    const double cy = top + 22;
    // Two leaves under the bloom.
    cairo_set_line_width(cr, 1.4);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 16, cy + 20);
        cairo_rotate(cr, side * 0.55);
        cairo_scale(cr, 14, 6);
        // A unit circle under an uneven scale becomes an ellipse. The scale is undone before the
        // stroke, since otherwise the outline would be thicker along one axis.
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.30, 0.56, 0.32);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.16, 0.36, 0.18);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Eight petals stand 45 degrees apart. Each is pushed out by 12 after the turn, so it
        // covers distances 1.5 to 22.5 from the centre, and the gold disc drawn later hides the
        // inner ends.
        cairo_rotate(cr, i * M_PI / 4);
        cairo_translate(cr, 0, -12);
        cairo_scale(cr, 6.5, 10.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetRgb(cr, petal, 0.9);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, 7.5, 0, 2 * M_PI);
    SetRgb(cr, kGold);
    cairo_fill_preserve(cr);
    SetRgb(cr, kGoldDark);
    cairo_stroke(cr);
}

void Sword(cairo_t* cr, Rgb grip)
{
    // Drawn pointing up from the origin, which is the crossguard.
    cairo_move_to(cr, -3.5, 0);
    cairo_line_to(cr, -3.5, -38);
    cairo_line_to(cr, 0, -46);
    cairo_line_to(cr, 3.5, -38);
    cairo_line_to(cr, 3.5, 0);
    cairo_close_path(cr);
    SetRgb(cr, kSteel);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.35, 0.38, 0.42);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -2);
    cairo_line_to(cr, 0, -40);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The guard comes after the blade to cover its lower edge; grip and pommel continue downwards
    // to about y = 20.
    RoundedRect(cr, -12, -1, 24, 5, 2);
    SetRgb(cr, kGold);
    cairo_fill_preserve(cr);
    SetRgb(cr, kGoldDark);
    cairo_stroke(cr);
    cairo_rectangle(cr, -2.5, 4, 5, 10);
    SetRgb(cr, grip);
    cairo_fill(cr);
    cairo_arc(cr, 0, 16.5, 3.6, 0, 2 * M_PI);
    SetRgb(cr, kGold);
    cairo_fill_preserve(cr);
    SetRgb(cr, kGoldDark);
    cairo_stroke(cr);
}

void CrossedSwords(cairo_t* cr, Rgb grip, double cx, double top)
{
    for (double angle : {-0.62, 0.62}) {
        cairo_save(cr);
        // Each hilt is shifted against the lean of its blade, by sin(0.62) * 16, about 9.3. The
        // blades therefore cross on cx, 16 units up from the guards, and the picture stays
        // symmetrical.
        cairo_translate(cr, cx - std::sin(angle) * 16, top + 40);
        cairo_rotate(cr, angle);
        Sword(cr, grip);
        cairo_restore(cr);
    }
}

} // namespace

void UseFont(cairo_t* cr, const char* family, cairo_font_weight_t weight)
{
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, weight);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics keep measured extents proportional to the font size, which SizeForCap
    // relies on.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Adds the outline to the current path without painting it. A suit number other than 1, 2 or 3
// gives the spade.
void SuitPath(cairo_t* cr, int suit, double x, double y, double size)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100, size / 100);
    switch (suit) {
    case 1:
        HeartOutline(cr);
        break;
    case 2:
        ClubOutline(cr);
        break;
    case 3:
        DiamondOutline(cr);
        break;
    default:
        SpadeOutline(cr);
        break;
    }
    // Restoring brings back the caller's matrix but keeps the path, so a later stroke has the
    // caller's line width, not a scaled one.
    cairo_restore(cr);
}

void DrawSuit(cairo_t* cr, int suit, double x, double y, double size)
{
    DrawSuit(cr, suit, x, y, size, SuitColour(suit));
}

void DrawSuit(cairo_t* cr, int suit, double x, double y, double size, Rgb colour)
{
    SuitPath(cr, suit, x, y, size);
    SetRgb(cr, colour);
    // The club's circles overlap and run in the same direction; an even-odd fill would leave holes
    // where two of them meet.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

std::string RankText(int rank)
{
    static const char* const kTexts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // Ranks out of range are clamped to the nearest end: 0 reads "A" and 14 reads "K".
    return kTexts[std::clamp(rank, 1, 13) - 1];
}

void DrawRank(cairo_t* cr, int rank, double x, double y, double w, double h, const char* font, double cap)
{
    UseFont(cr, font, CAIRO_FONT_WEIGHT_BOLD);
    Ink eight{};
    SizeForCap(cr, cap, eight);
    // Every rank shares the digits' baseline, so a row of cards lines up;
    // only a letter whose tail would leave the box (J, Q) sits higher.
    double baseline = y + h / 2 - (eight.y + eight.h / 2);
    Ink ink = Measure(cr, RankText(rank));
    // Lifts the baseline by just the overshoot past one unit above the box's bottom. In a box from
    // 0 to 50 with baseline 40, ink reaching 12 below the baseline ends at 52, 3 past the limit of
    // 49, so the baseline becomes 37.
    baseline -= std::max(0.0, baseline + ink.y + ink.h - (y + h - 1));
    cairo_set_source_rgb(cr, 1, 1, 1);
    CentredInk(cr, RankText(rank), x + w / 2, baseline, w - 4, 3);
}

void DrawBlankFace(cairo_t* cr, double x, double y, double w, double h, Rgb border, double borderWidth)
{
    // A stroke straddles its path, so insetting by half the border's width keeps the outer edge on
    // the box.
    const double in = borderWidth / 2;
    RoundedRect(cr, x + in, y + in, w - 2 * in, h - 2 * in, 7);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    SetRgb(cr, border);
    cairo_set_line_width(cr, borderWidth);
    cairo_stroke(cr);
}

// The frame follows w and h, but the emblem and the letter have fixed sizes, so a box that is too
// low makes them overlap. Ranks other than 11 and 12 get the crown.
void DrawCourt(cairo_t* cr, int suit, int rank, double x, double y, double w, double h, Rgb colour)
{
    const double cx = x + w / 2;
    RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, 10);
    // A pale wash of the suit's colour.
    SetRgb(cr, Rgb{0.93 + colour.r * 0.07, 0.93 + colour.g * 0.07, 0.93 + colour.b * 0.07});
    cairo_fill_preserve(cr);
    SetRgb(cr, colour);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    RoundedRect(cr, x + 7, y + 7, w - 14, h - 14, 6);
    SetRgb(cr, kGold, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    const double top = y + 12;
    switch (rank) {
    case 11:
        CrossedSwords(cr, colour, cx, top);
        break;
    // Black petals would look mournful; the dark suits get a deep slate.
    case 12:
        // The test looks at the colour passed in, not at the suit, so a club drawn in a bright
        // colour keeps it.
        Flower(cr, colour.r + colour.g + colour.b < 0.5 ? Rgb{0.24, 0.30, 0.42} : colour, cx, top);
        break;
    default:
        Crown(cr, colour, cx, top + 4);
        break;
    }

    // The letter under the emblem, between two small signs of the suit.
    UseFont(cr, "DejaVu Serif", CAIRO_FONT_WEIGHT_BOLD);
    Ink eight{};
    SizeForCap(cr, 34, eight);
    // The letter and both signs share this centre line; the signs are 20 high and therefore start
    // 10 above it.
    const double middle = y + h - 36;
    SetRgb(cr, colour);
    CentredInk(cr, RankText(rank), cx, middle - (eight.y + eight.h / 2), w, 0);
    DrawSuit(cr, suit, x + 14, middle - 10, 20, colour);
    DrawSuit(cr, suit, x + w - 34, middle - 10, 20, colour);
}

// The outer ring's radius is 2 short of the box and its line is 2 wide, so it ends 1 inside the
// edge. The sign takes 66% of the box: at size 100 it is 66 wide, with 17 left on each side.
void DrawAce(cairo_t* cr, int suit, double x, double y, double size, Rgb colour)
{
    cairo_arc(cr, x + size / 2, y + size / 2, size / 2 - 2, 0, 2 * M_PI);
    SetRgb(cr, colour, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, x + size / 2, y + size / 2, size / 2 - 7, 0, 2 * M_PI);
    SetRgb(cr, colour, 0.18);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double inner = size * 0.66;
    DrawSuit(cr, suit, x + (size - inner) / 2, y + (size - inner) / 2, inner, colour);
}

} // namespace cardart
