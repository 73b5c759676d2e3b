// The cards of four-card keno: each card's look (a colour and a shape, told
// apart by either), as the marker over its marked tiles, the mark on its
// small card, and the small card itself, which selects it.
#include <cmath>
#include <string>

#include "art.hpp"
#include "paint.hpp"

namespace forge {
namespace {

enum class Shape { Circle, Square, Diamond, Triangle };

struct Look {
    Rgb colour;
    Shape shape;
};

// Orange circle, sky-blue square, purple diamond, green triangle: colours
// that stay apart for every common kind of colour blindness, shapes that
// need no colour at all.
Look look_of(int look) {
    switch (look) {
        case 2: return {{0.38, 0.75, 0.94}, Shape::Square};
        case 3: return {{0.89, 0.55, 0.75}, Shape::Diamond};
        case 4: return {{0.16, 0.75, 0.55}, Shape::Triangle};
        default: return {{0.94, 0.66, 0.09}, Shape::Circle};
    }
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
    if (l.shape == Shape::Triangle) {
        // A triangle round the number would cross its digits: three solid
        // triangles stand at its corners instead, on a thin ring.
        cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
        set(cr, {0, 0, 0}, 0.35);
        cairo_set_line_width(cr, 3.4);
        cairo_stroke_preserve(cr);
        set(cr, frame == 1 ? shade(l.colour, 1.5) : l.colour);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) {
            const double a = -M_PI / 2 + 2 * M_PI * i / 3;
            const double x = cx + 15.5 * std::cos(a), y = cy + 15.5 * std::sin(a);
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
    shape_path(cr, l.shape, c, l.shape == Shape::Triangle ? c + 0.6 : c, l.shape == Shape::Diamond ? 4.2 : 3.7);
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
    rrect(cr, 2, 3, w - 3, h - 3, 8);
    set(cr, {0, 0, 0}, 0.45);
    cairo_fill(cr);
    rrect(cr, 1, 1, w - 3, h - 3, 8);
    fill_vgrad(cr, 1, h - 2, {0.09, 0.05, 0.06}, {0.03, 0.02, 0.02}, 0.96);
    if (on_board) {
        gold_frame(cr, 1, 1, w - 3, h - 3, 8, 2.2);
        rrect(cr, 4, 4, w - 9, h - 9, 6);
        set(cr, l.colour);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    } else {
        rrect(cr, 1.5, 1.5, w - 4, h - 4, 8);
        set(cr, shade(l.colour, 0.75));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // The header: the card's badge, its shape in its colour round its number.
    rrect(cr, 3, 3, w - 7, 18, 5);
    set(cr, {0.20, 0.03, 0.06}, on_board ? 0.95 : 0.7);
    cairo_fill(cr);
    shape_path(cr, l.shape, 15, l.shape == Shape::Triangle ? 13 : 12, l.shape == Shape::Diamond ? 9.5 : 8.6);
    set(cr, l.colour);
    cairo_fill_preserve(cr);
    set(cr, {0.08, 0.02, 0.02});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextStyle num{Face::Sans, 9.5, {0.10, 0.03, 0.02}};
    text_centered(cr, std::to_string(look), 15, l.shape == Shape::Triangle ? 14.5 : 12.2, num);
    // The eighty cells: a faint point in each, two blocks of four rows.
    for (int k = 0; k < 80; ++k) {
        const int c = k % 10, r = k / 10;
        const double x = 9 + 17.0 * c + 8.5, y = 23 + 9.0 * r + (r >= 4 ? 3.0 : 0.0) + 4.5;
        cairo_arc(cr, x, y, 1.1, 0, 2 * M_PI);
        set(cr, pal::kCream, 0.22);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 10, 60.5);
    cairo_line_to(cr, w - 10, 60.5);
    set(cr, pal::kGold, 0.35);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

}  // namespace forge
