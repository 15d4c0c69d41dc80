/*
 * Composes the help pages from the card faces, card back and table markers that the art code
 * makes. DrawPage lays the felt and then runs one page function, which places cards with Column,
 * Face, Back and Place and adds arrows, taps and buttons. Whatever is drawn later covers what is
 * already there, so the order of calls decides which card lies on top. Cards are placed by their
 * centres in page pixels, and the pages share one set of artwork, built by Art() on first use.
 */
#include "HelpScenes.h"

#include "CairoShapes.h"
#include "CardBacks.h"
#include "FaceSet.h"
#include "TableArt.h"

#include <cmath>

namespace helpart {
namespace {

constexpr double kScale = 0.75; // card units to page pixels: a card is 112 x 158
// These are sizes on the page, already scaled, unlike the constants of the same names in cardart.
constexpr double kCardW = cardart::kCardW * kScale, kCardH = cardart::kCardH * kScale;
constexpr double kStep = 42; // a face-up card's visible strip in a column
constexpr double kBackStep = 20;

// The values match the suit numbers that the card painter uses, and Card depends on them.
enum Suit { Spade = 0, Heart = 1, Club = 2, Diamond = 3 };
// Ranks run from 1 to 13, which gives indices 0 to 51: the seven of diamonds is 3 * 13 + 7 - 1 =
// 45.
int Card(Suit suit, int rank) { return suit * 13 + rank - 1; }

// The artwork the pages share. The back is the first entry of CardBacks(), so that list must not
// be empty.
struct Kit {
    cardart::FaceSet faces = cardart::MakeFaces(cardart::ClassicStyle());
    themeart::Surface back = themeart::CardBacks().front().make();
    cardart::Surface foundation = cardart::MakeEmptyPlace("A");
    cardart::Surface pile = cardart::MakeEmptyPlace("K");
    cardart::Surface recycleOn = cardart::MakeRecycle(true);
};

// The static is built once, on the first call, and lives until the program ends, so the references
// and raw surface pointers taken from it stay valid while pages are drawn.
const Kit& Art()
{
    static const Kit kit;
    return kit;
}

void Felt(cairo_t* cr)
{
    contentart::RoundedRect(cr, 0, 0, kPageW, kPageH, 28);
    // The clip is not undone here, so it bounds everything drawn on the page afterwards and leaves
    // the corners outside the felt transparent.
    cairo_clip(cr);
    contentart::PaintRadial(cr, kPageW * 0.5, kPageH * 0.4, 20, kPageW * 0.5, kPageH * 0.5, kPageW * 0.62,
                            {{0, 0.15, 0.52, 0.32}, {0.7, 0.08, 0.38, 0.22}, {1, 0.04, 0.24, 0.14}});
}

// Shifted 3 right and 6 down, so only a strip shows at the right and bottom once the card is drawn
// over it.
void Shadow(cairo_t* cr, double cx, double cy)
{
    contentart::RoundedRect(cr, cx - kCardW / 2 + 3, cy - kCardH / 2 + 6, kCardW, kCardH, 9);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
}

void Face(cairo_t* cr, int index, double cx, double cy, double alpha = 1)
{
    // Shadow and card are drawn into a group and faded as one picture. Fading them separately
    // would let the shadow show through a pale card.
    cairo_push_group(cr);
    Shadow(cr, cx, cy);
    cardart::DrawFace(cr, Art().faces, index, cx, cy, kScale);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void Picture(cairo_t* cr, cairo_surface_t* s, double cx, double cy, double w, double h)
{
    const double sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    cairo_save(cr);
    cairo_translate(cr, cx - w / 2, cy - h / 2);
    cairo_scale(cr, w / sw, h / sh);
    // Set after the scale, because cairo ties a source to the matrix in force at this call. A
    // surface 120 wide shown at 96 is drawn at 0.8.
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Back(cairo_t* cr, double cx, double cy)
{
    Shadow(cr, cx, cy);
    Picture(cr, Art().back.get(), cx, cy, kCardW, kCardH);
}

void Place(cairo_t* cr, const cardart::Surface& marker, double cx, double cy)
{
    Picture(cr, marker.get(), cx, cy, kCardW, kCardH);
}

// A column of `backs` face-down cards and then the faces; returns the centre
// of the place below its last card.
double Column(cairo_t* cr, double cx, double top, int backs, std::initializer_list<int> faces)
{
    // With top 40, three backs and one face, and a card about 158 high, the backs are centred at
    // 119, 139 and 159, the face at 179, and the result is 221.
    double cy = top + kCardH / 2;
    for (int i = 0; i < backs; ++i, cy += kBackStep)
        Back(cr, cx, cy);
    for (int face : faces) {
        Face(cr, face, cx, cy);
        cy += kStep;
    }
    return cy;
}

// A bold arrow from (x0, y0) to (x1, y1), bowed sideways by `bow` pixels.
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bow, bool dashed = false)
{
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // The control point is the midpoint moved at right angles to the line. From (0, 0) to (100, 0)
    // a bow of 50 puts it at (50, 50), below the line since y runs down; a negative bow goes the
    // other way. The two ends must differ, as their distance is a divisor.
    const double qx = mx - dy / len * bow, qy = my + dx / len * bow;
    // The curve arrives from the control point, so the head is turned along that direction rather
    // than along the straight line.
    const double hx = x1 - qx, hy = y1 - qy, hl = std::hypot(hx, hy);
    const double ux = hx / hl, uy = hy / hl;
    const double head = 30;
    // The shaft stops 24 short of the tip, inside the head of length 30, so its round end doesn't
    // poke out.
    const double ex = x1 - ux * head * 0.8, ey = y1 - uy * head * 0.8;
    // The first pass is a dark, wider copy. At 17 against 11 it leaves a rim of 3 around the
    // yellow shaft.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        if (pass == 0)
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        else
            cairo_set_source_rgb(cr, 1.0, 0.80, 0.18);
        cairo_set_line_width(cr, pass == 0 ? 17 : 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (dashed) {
            // Round caps lengthen each dash by half the line width at both ends, so the gap of 16
            // shows as 5 in the yellow pass and closes in the dark one.
            const double dash[] = {22, 16};
            cairo_set_dash(cr, dash, 2, 0);
        }
        cairo_move_to(cr, x0, y0);
        // With both control points in one place the curve doesn't reach it; the middle bulges by
        // about three quarters of the bow.
        cairo_curve_to(cr, qx, qy, qx, qy, ex, ey);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        const double grow = pass == 0 ? 4 : 0;
        cairo_move_to(cr, x1 + ux * grow, y1 + uy * grow);
        cairo_line_to(cr, x1 - ux * (head + grow) - uy * (head * 0.6 + grow),
                      y1 - uy * (head + grow) + ux * (head * 0.6 + grow));
        cairo_line_to(cr, x1 - ux * (head + grow) + uy * (head * 0.6 + grow),
                      y1 - uy * (head + grow) - ux * (head * 0.6 + grow));
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A fingertip's touch: rings around the point.
void Tap(cairo_t* cr, double x, double y)
{
    // The radii are 16, 29 and 42, and the opacity falls from 0.85 through 0.60 to 0.35.
    for (int ring = 0; ring < 3; ++ring) {
        cairo_arc(cr, x, y, 16 + ring * 13, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85 - ring * 0.25);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_arc(cr, x, y, 10, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

void Glow(cairo_t* cr, double cx, double cy)
{
    // Goes from the largest rectangle, 16 beyond the card, to the smallest, 4 beyond it. The
    // layers add up, so the glow is strongest at the card's edge. The card must be drawn
    // afterwards to cover the middle.
    for (int i = 4; i >= 1; --i) {
        contentart::RoundedRect(cr, cx - kCardW / 2 - i * 4, cy - kCardH / 2 - i * 4, kCardW + i * 8, kCardH + i * 8,
                                9 + i * 4);
        cairo_set_source_rgba(cr, 1.0, 0.86, 0.25, 0.16 + (4 - i) * 0.08);
        cairo_fill(cr);
    }
}

// The bottom bar's round button with a white pictogram drawn by `sign`.
template <typename Sign> void RoundButton(cairo_t* cr, double cx, double cy, Sign sign)
{
    cairo_arc(cr, cx, cy, 52, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - 3, 50, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.12, 0.45, 0.30);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The sign gets the raised centre of the green disc, not that of its shadow, and starts with
    // white as the source.
    sign(cx, cy - 3);
}

void UndoSign(cairo_t* cr, double cx, double cy)
{
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The two 2 * M_PI terms cancel, so the arc runs anticlockwise over the top from 0.2 pi to
    // -0.95 pi.
    cairo_arc_negative(cr, cx + 2, cy + 4, 22, 0.2 * M_PI, -0.95 * M_PI + 2 * M_PI - 2 * M_PI);
    cairo_stroke(cr);
    // The same point as the arc's end, since cos(-0.95 pi) is -cos(0.05 pi) and the sines match
    // likewise. Change the arc's centre, radius or end angle and this must follow.
    const double ax = cx + 2 - 22 * std::cos(0.05 * M_PI), ay = cy + 4 - 22 * std::sin(0.05 * M_PI);
    cairo_move_to(cr, ax - 16, ay - 2);
    cairo_line_to(cr, ax + 6, ay - 16);
    cairo_line_to(cr, ax + 6, ay + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void HintSign(cairo_t* cr, double cx, double cy)
{
    // The arc passes over the top and leaves the bottom open; the lines then narrow it to a neck,
    // with two bars below.
    cairo_arc(cr, cx, cy - 8, 19, 0.8 * M_PI, 2.2 * M_PI);
    cairo_line_to(cr, cx + 9, cy + 20);
    cairo_line_to(cr, cx - 9, cy + 20);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 9, cy + 24, 18, 5);
    cairo_rectangle(cr, cx - 7, cy + 32, 14, 4);
    cairo_fill(cr);
}

// Page layouts: the top row holds the stock, the waste and the four
// foundations as the table does.
constexpr double kTopY = 24 + kCardH / 2;
// Slot 0 is centred at 66 and slot 6 at 774. The step of 118 leaves 6 between cards 112 wide.
double RowX(int slot) { return 66 + slot * 118; }

void MovePage(cairo_t* cr)
{
    Column(cr, 190, 40, 2, {Card(Spade, 9), Card(Heart, 8)});
    const double under = Column(cr, 420, 40, 3, {Card(Club, 8)});
    // The red seven goes from the right column onto the black eight.
    const double fromY = Column(cr, 650, 40, 2, {Card(Spade, 13)});
    // The pale copy marks where the seven came from; the solid one lies at its destination.
    Face(cr, Card(Diamond, 7), 650, fromY, 0.4);
    Face(cr, Card(Diamond, 7), 420, under);
    // For an arrow running left, a negative bow bends downwards.
    Arrow(cr, 640, fromY - 30, 480, under + 10, -60);
    Tap(cr, 650, fromY + 20);
}

void DrawPageStock(cairo_t* cr)
{
    for (int i = 0; i < 3; ++i)
        Back(cr, RowX(0) - i * 2, kTopY - i * 3);
    Face(cr, Card(Spade, 4), RowX(1), kTopY);
    Face(cr, Card(Club, 11), RowX(1) + 40, kTopY);
    // The waste is fanned by 40, and the six comes last so that it lies uncovered on top.
    Face(cr, Card(Heart, 6), RowX(1) + 80, kTopY);
    for (int slot = 3; slot < 7; ++slot)
        Place(cr, Art().foundation, RowX(slot), kTopY);
    Column(cr, RowX(3), 230, 1, {Card(Spade, 7)});
    Column(cr, RowX(5), 230, 2, {Card(Diamond, 3)});
    // The six goes onto the black seven.
    Arrow(cr, RowX(1) + 80, kTopY + 90, RowX(3) - 50, 230 + kCardH / 2 + kBackStep + 30, 70, true);
    Arrow(cr, RowX(0) + 40, kTopY + 40, RowX(1) + 60, kTopY + 40, -50);
    Tap(cr, RowX(0), kTopY + 10);
}

void RecyclePage(cairo_t* cr)
{
    Place(cr, Art().pile, RowX(0), kTopY);
    Picture(cr, Art().recycleOn.get(), RowX(0), kTopY, 96, 96);
    for (int i = 0; i < 4; ++i)
        Back(cr, RowX(2) + i * 3, kTopY + i * 2);
    // Offsets 12 and 8 carry on the steps of 3 and 2 from the four backs, so the nine is the
    // pile's fifth card.
    Face(cr, Card(Club, 9), RowX(2) + 12, kTopY + 8);
    Arrow(cr, RowX(2) - 10, kTopY + 110, RowX(0) + 30, kTopY + 110, -90);
    Tap(cr, RowX(0), kTopY);
    Column(cr, RowX(4), 250, 2, {Card(Heart, 10)});
    Column(cr, RowX(5), 250, 3, {Card(Spade, 5)});
}

void FoundationsPage(cairo_t* cr)
{
    Face(cr, Card(Spade, 3), RowX(3), kTopY);
    Face(cr, Card(Heart, 1), RowX(4), kTopY);
    Place(cr, Art().foundation, RowX(5), kTopY);
    Face(cr, Card(Diamond, 2), RowX(6), kTopY);
    Column(cr, RowX(0) + 20, 230, 2, {Card(Club, 5)});
    const double last = Column(cr, RowX(2), 230, 1, {Card(Spade, 10), Card(Heart, 9)});
    Face(cr, Card(Heart, 2), RowX(2), last);
    // The two of hearts climbs onto its ace.
    Arrow(cr, RowX(2) + 60, last - 10, RowX(4) - 10, kTopY + 90, 50);
    Column(cr, RowX(6), 230, 3, {Card(Club, 1)});
    // The start height repeats what Column works out for the ace under three backs; changing that
    // number means changing it here too.
    Arrow(cr, RowX(6) - 40, 230 + kCardH / 2 + 3 * kBackStep, RowX(5) + 10, kTopY + 90, -30);
}

void UndoHintPage(cairo_t* cr)
{
    Column(cr, 210, 40, 2, {Card(Spade, 12), Card(Diamond, 11)});
    const double target = Column(cr, 420, 40, 1, {Card(Club, 9)});
    // Equals what Column returns for the next call, with three backs and one face, so the eight
    // continues that column.
    const double hintY = 40 + kCardH / 2 + 3 * kBackStep + kStep;
    Column(cr, 630, 40, 3, {Card(Club, 4)});
    Glow(cr, 630, hintY);
    Face(cr, Card(Heart, 8), 630, hintY);
    Arrow(cr, 600, hintY + 10, 460, target + 20, 40, true);
    RoundButton(cr, 110, kPageH - 80, [cr](double x, double y) { UndoSign(cr, x, y); });
    RoundButton(cr, kPageW - 110, kPageH - 80, [cr](double x, double y) { HintSign(cr, x, y); });
}

void FinishPage(cairo_t* cr)
{
    const Suit suits[4] = {Spade, Heart, Club, Diamond};
    for (int f = 0; f < 4; ++f)
        Face(cr, Card(suits[f], 12), RowX(3 + f), kTopY);
    // The last cards fly up in turn, each leaving a fading trail.
    struct Flight {
        Suit suit;
        double x, y;
        int slot;
    };
    const Flight flights[4] = {{Spade, 110, 420, 3}, {Heart, 260, 380, 4}, {Club, 450, 430, 5}, {Diamond, 640, 400, 6}};
    for (const Flight& flight : flights) {
        const double tx = RowX(flight.slot), ty = kTopY;
        // Two faint kings trail at 0 and 25% of the way with opacity 0.15 and 0.30, followed by a
        // solid one at 55%. The spade king flies from (110, 420) towards x = 420, so its solid
        // copy is at x = 280.5.
        for (int t = 0; t < 2; ++t) {
            const double k = t * 0.25;
            Face(cr, Card(flight.suit, 13), flight.x + (tx - flight.x) * k, flight.y + (ty - flight.y) * k,
                 0.15 + 0.15 * t);
        }
        Face(cr, Card(flight.suit, 13), flight.x + (tx - flight.x) * 0.55, flight.y + (ty - flight.y) * 0.55);
    }
}

} // namespace

// Pages 0 to 4 are chosen by number, and any other value gives the finishing page. The context is
// destroyed and the surface flushed before it is returned, so its pixels are complete.
Surface DrawPage(int page)
{
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageW, kPageH));
    cairo_t* cr = cairo_create(s.get());
    Felt(cr);
    switch (page) {
    case 0:
        MovePage(cr);
        break;
    case 1:
        DrawPageStock(cr);
        break;
    case 2:
        RecyclePage(cr);
        break;
    case 3:
        FoundationsPage(cr);
        break;
    case 4:
        UndoHintPage(cr);
        break;
    default:
        FinishPage(cr);
        break;
    }
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

} // namespace helpart
