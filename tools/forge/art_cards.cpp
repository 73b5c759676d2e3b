// The cards of multi-card keno: each card's look (a colour and a shape, told
// apart by either), as the marker over its marked tiles, the mark on its
// small card, and the small card itself, which selects it.
#include <cmath>
#include <string>

#include "art.hpp"
#include "assets/catalog.hpp"
#include "paint.hpp"
#include "screens/multi/card_places.hpp"

namespace forge {
namespace {

enum class Shape { Circle, Square, Diamond, Triangle, Star };

struct Look {
    Rgb colour;
    Shape shape;
};

// Orange, sky blue, reddish purple, bluish green: colours that stay apart
// for every common kind of colour blindness; circle, square, diamond,
// triangle and star: shapes that need no colour at all. Twenty looks take
// each pair once (ardessa::look_colour, look_shape).
Look look_of(int look) {
    static constexpr Rgb kColours[] = {{0.94, 0.66, 0.09}, {0.38, 0.75, 0.94}, {0.89, 0.55, 0.75}, {0.16, 0.75, 0.55}};
    return {kColours[ardessa::look_colour(look)], static_cast<Shape>(ardessa::look_shape(look))};
}

// The outline of `shape` around (cx, cy), reaching `r` from the centre.
void shape_path(cairo_t* cr, Shape shape, double cx, double cy, double r) {
    switch (shape) {
        case Shape::Circle:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            return;
        case Shape::Square:
            rrect(cr, cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8, r * 0.18);
            return;
        case Shape::Diamond:
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r, cy);
            cairo_line_to(cr, cx, cy + r);
            cairo_line_to(cr, cx - r, cy);
            cairo_close_path(cr);
            return;
        case Shape::Triangle:
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r * 0.95, cy + r * 0.78);
            cairo_line_to(cr, cx - r * 0.95, cy + r * 0.78);
            cairo_close_path(cr);
            return;
        case Shape::Star:
            star_path(cr, cx, cy + r * 0.08, r * 1.08, r * 0.5, 5);
            return;
    }
}

// A small solid glint of light.
void sparkle(cairo_t* cr, double x, double y, double r) {
    star_path(cr, x, y, r, r * 0.32, 4);
    set(cr, {1, 0.98, 0.85});
    cairo_fill(cr);
}

}  // namespace

void paint_card_mark(cairo_t* cr, int look, int frame) {
    const Look l = look_of(look);
    const double cx = 20, cy = 21;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (l.shape == Shape::Triangle || l.shape == Shape::Star) {
        // A triangle or a star round the number would cross its digits:
        // three solid triangles stand at its corners instead, or four
        // stars, on a thin ring.
        cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
        set(cr, {0, 0, 0}, 0.35);
        cairo_set_line_width(cr, 3.4);
        cairo_stroke_preserve(cr);
        set(cr, frame == 1 ? shade(l.colour, 1.5) : l.colour);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        const bool star = l.shape == Shape::Star;
        const int corners = star ? 4 : 3;
        for (int i = 0; i < corners; ++i) {
            const double a = star ? -M_PI / 4 + M_PI / 2 * i : -M_PI / 2 + 2 * M_PI * i / 3;
            const double x = cx + 15.5 * std::cos(a), y = cy + 15.5 * std::sin(a);
            if (star)
                shape_path(cr, Shape::Star, x, y, 5.8);
            else
                shape_path(cr, Shape::Triangle, x, y + 0.8, 5.6);
            set(cr, frame == 1 ? shade(l.colour, 1.45) : l.colour);
            cairo_fill_preserve(cr);
            set(cr, {0.10, 0.03, 0.02});
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
        }
    } else {
        const double r = l.shape == Shape::Diamond ? 20.3 : 18.2;
        shape_path(cr, l.shape, cx, cy, r);
        set(cr, {0, 0, 0}, 0.4);
        cairo_set_line_width(cr, 5.2);
        cairo_stroke_preserve(cr);
        set(cr, frame == 1 ? shade(l.colour, 1.5) : l.colour);
        cairo_set_line_width(cr, 3.4);
        cairo_stroke_preserve(cr);
        set(cr, {1, 1, 1}, frame == 1 ? 0.9 : 0.35);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    if (frame == 1) {
        // Hit: glints of light at the corners, clear of the digits.
        const double at[4][2] = {{-15, -15}, {15, -15}, {-15, 15}, {15, 15}};
        for (const auto& p : at) sparkle(cr, cx + p[0], cy + p[1], 4.2);
    }
}

void paint_card_dot(cairo_t* cr, int look, int frame) {
    const Look l = look_of(look);
    const double c = 4.5;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    shape_path(cr, l.shape, c, l.shape == Shape::Triangle ? c + 0.6 : c,
               l.shape == Shape::Diamond ? 4.2
               : l.shape == Shape::Star  ? 4.0
                                         : 3.7);
    // Hit: a bright core in the card's rim, so a hit reads without its colour too.
    set(cr, frame == 1 ? Rgb{1, 0.95, 0.6} : l.colour);
    cairo_fill_preserve(cr);
    set(cr, frame == 1 ? shade(l.colour, 0.9) : Rgb{0.08, 0.02, 0.02});
    cairo_set_line_width(cr, frame == 1 ? 1.4 : 0.8);
    cairo_stroke(cr);
}

void paint_card_tab(cairo_t* cr, int look, int frame, double w, double h) {
    const Look l = look_of(look);
    const bool on_board = frame == 2;
    // The body: a calm dark card, edged in its colour (bright and gilt on the board).
    rrect(cr, 1, 2, w - 1.5, h - 1.5, 5);
    set(cr, {0, 0, 0}, 0.45);
    cairo_fill(cr);
    rrect(cr, 0.5, 0.5, w - 1.5, h - 1.5, 5);
    fill_vgrad(cr, 0.5, h - 1, {0.10, 0.05, 0.06}, {0.04, 0.02, 0.02}, 0.97);
    if (on_board) {
        gold_frame(cr, 0.5, 0.5, w - 1.5, h - 1.5, 5, 1.8);
    } else {
        rrect(cr, 1, 1, w - 2.5, h - 2.5, 5);
        set(cr, shade(l.colour, 0.7));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The map's eighty cells, a faint point in each, on a darker ground.
    const ardessa::Point origin = ardessa::small_card_position(0);
    const ardessa::Point first = ardessa::small_card_cell(0, 1), last = ardessa::small_card_cell(0, 80);
    const double mx = first.x - origin.x, my = first.y - origin.y;
    rrect(cr, mx - 1.5, my - 1.5, last.x - first.x + ardessa::kSmallDot + 3, last.y - first.y + ardessa::kSmallDot + 3,
          2);
    set(cr, {0, 0, 0}, 0.5);
    cairo_fill(cr);
    for (int k = 1; k <= 80; ++k) {
        const ardessa::Point p = ardessa::small_card_cell(0, k);
        const double x = p.x - origin.x + ardessa::kSmallDot / 2, y = p.y - origin.y + ardessa::kSmallDot / 2;
        cairo_rectangle(cr, x - 0.5, y - 0.5, 1, 1);
        set(cr, pal::kCream, 0.3);
        cairo_fill(cr);
    }
    // The band of the card's shape and number, in its colour, faint.
    rrect(cr, ardessa::kSmallShapeDx - 3, 3, w - ardessa::kSmallShapeDx, 16, 3);
    set(cr, shade(l.colour, 0.45), on_board ? 0.75 : 0.45);
    cairo_fill(cr);
}

}  // namespace forge
