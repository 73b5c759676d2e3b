// The board's tiles and markers, the numbered balls and the ball machine.
#include <cmath>
#include <string>

#include "art.hpp"
#include "assets/catalog.hpp"
#include "paint.hpp"

namespace forge {
namespace {

constexpr double kTileW = ardessa::kTileWidth, kTileH = ardessa::kTileHeight;
// A hit's face: a disc round the digits, wide enough for "80" at the tiles' size.
constexpr double kHitFace = 17;
constexpr Rgb kHitFaceColour{1.0, 0.93, 0.50};
constexpr Rgb kHitInk{0.55, 0.02, 0.05};

// Where the game screen stands the ball machine, and the size of its box.
constexpr double kMachineX = 192, kMachineY = 0, kMachineBox = 96;

void tile_shadow(cairo_t* cr) {
    rrect(cr, 2, 3, kTileW - 3, kTileH - 3, 7);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
}

void tile_gloss(cairo_t* cr, double alpha) {
    rrect(cr, 4, 3.5, kTileW - 9, kTileH * 0.42, 5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 3, 0, 3 + kTileH * 0.42);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void paint_tile(cairo_t* cr, int number, int frame) {
    const std::string label = std::to_string(number);
    const double cx = kTileW / 2, cy = kTileH / 2;
    tile_shadow(cr);
    TextStyle num{Face::Sans, 19, pal::kInk};
    switch (frame) {
    case 0: {  // calm: ivory with a hairline of gold
        rrect(cr, 1, 1, kTileW - 3, kTileH - 3, 7);
        fill_vgrad(cr, 1, kTileH - 2, pal::kCream, pal::kIvory);
        rrect(cr, 1.5, 1.5, kTileW - 4, kTileH - 4, 6.5);
        stroke_gold(cr, 1, kTileH - 2, 1.2);
        tile_gloss(cr, 0.5);
        num.fill = {0.36, 0.05, 0.08};
        break;
    }
    case 1: {  // marked: a deep garnet inside a gold frame, quieter than a hit
        rrect(cr, 1, 1, kTileW - 3, kTileH - 3, 7);
        fill_vgrad(cr, 1, kTileH - 2, {0.50, 0.08, 0.15}, {0.27, 0.03, 0.07});
        rrect(cr, 2.5, 2.5, kTileW - 6, kTileH - 6, 5.5);
        stroke_gold(cr, 1, kTileH - 2, 2.5, true);
        tile_gloss(cr, 0.14);
        num.fill = {0.96, 0.90, 0.80};
        num.outline = 1.2;
        num.outline_color = pal::kBurgundyDeep;
        break;
    }
    case 2: {  // hit: the brightest, most saturated tile on the board
        rrect(cr, 1, 1, kTileW - 3, kTileH - 3, 7);
        fill_vgrad(cr, 1, kTileH - 2, {1.0, 0.86, 0.22}, {0.96, 0.56, 0.04});
        // Rays from the rim of the face outwards: they never reach the digits.
        cairo_save(cr);
        rrect(cr, 1, 1, kTileW - 3, kTileH - 3, 7);
        cairo_clip(cr);
        for (int i = 0; i < 16; ++i) {
            double a0 = M_PI * 2 * i / 16, a1 = a0 + M_PI / 16;
            cairo_move_to(cr, cx + kHitFace * std::cos(a0), cy + kHitFace * std::sin(a0));
            cairo_line_to(cr, cx + 50 * std::cos(a0), cy + 50 * std::sin(a0));
            cairo_line_to(cr, cx + 50 * std::cos(a1), cy + 50 * std::sin(a1));
            cairo_line_to(cr, cx + kHitFace * std::cos(a1), cy + kHitFace * std::sin(a1));
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1.0, 0.97, 0.70, 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
        // A plain, light face for the digits, in one colour so that nothing crosses them.
        cairo_arc(cr, cx, cy - 0.5, kHitFace, 0, 2 * M_PI);
        set(cr, kHitFaceColour);
        cairo_fill(cr);
        rrect(cr, 2.5, 2.5, kTileW - 6, kTileH - 6, 5.5);
        set(cr, {0.62, 0.22, 0.02});
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        num.fill = kHitInk;
        break;
    }
    default: {  // drawn, not marked: slate tile with a dark disc
        rrect(cr, 1, 1, kTileW - 3, kTileH - 3, 7);
        fill_vgrad(cr, 1, kTileH - 2, {0.55, 0.60, 0.56}, {0.38, 0.43, 0.40});
        rrect(cr, 1.5, 1.5, kTileW - 4, kTileH - 4, 6.5);
        set(cr, {0.20, 0.24, 0.22});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy - 0.5, 17.5, 0, 2 * M_PI);
        fill_radial(cr, cx - 4, cy - 6, 20, {0.22, 0.22, 0.24}, {0.04, 0.04, 0.05});
        cairo_arc(cr, cx, cy - 0.5, 17.5, 0, 2 * M_PI);
        set(cr, {0.75, 0.78, 0.76}, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        num.fill = {0.92, 0.92, 0.90};
        num.size = 17;
        break;
    }
    }
    text_centered(cr, label, cx, cy - 0.5, num);
}

void paint_wheel(cairo_t* cr, int frame) {
    const double cx = 20, cy = 21;
    if (frame == 0) {
        // A gold rim with eight studs: clearly "picked", the number shows through.
        cairo_arc(cr, cx, cy, 18.2, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 17.5, 0, 2 * M_PI);
        stroke_gold(cr, cy - 18, cy + 18, 3.2);
        for (int i = 0; i < 8; ++i) {
            double a = M_PI * 2 * i / 8;
            cairo_arc(cr, cx + 17.5 * std::cos(a), cy + 17.5 * std::sin(a), 1.9, 0, 2 * M_PI);
            fill_radial(cr, cx + 17.5 * std::cos(a) - 0.6, cy + 17.5 * std::sin(a) - 0.6, 2.2, pal::kWhite,
                        pal::kGoldDark);
        }
        return;
    }
    // Hit: a ring of light round the tile's face, with stars above, below and
    // at the corners, all clear of the digits.
    cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
    cairo_arc_negative(cr, cx, cy, 17, 2 * M_PI, 0);
    fill_radial(cr, cx, cy, 21, {1, 1, 0.85}, {1, 0.75, 0.1}, 0.6);
    cairo_arc(cr, cx, cy, 18.3, 0, 2 * M_PI);
    set(cr, {1, 0.98, 0.85});
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    const double stars[6][2] = {{0, -16.8}, {0, 16.8}, {-14.5, -13.5}, {14.5, -13.5}, {-14.5, 13.5}, {14.5, 13.5}};
    for (const auto& st : stars) {
        const double x = cx + st[0], y = cy + st[1];
        star_path(cr, x, y, 4.4, 1.8, 5, std::atan2(st[1], st[0]) + M_PI / 2);
        set(cr, {1, 0.95, 0.45});
        cairo_fill_preserve(cr);
        set(cr, {0.55, 0.12, 0.02});
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void paint_ball(cairo_t* cr, int number, int frame) {
    const double cx = 20, cy = 20, r = 19;
    const std::string label = std::to_string(number);
    // Soft contact shadow, kept inside the frame.
    cairo_arc(cr, cx + 0.8, cy + 1, r - 0.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    TextStyle num{Face::Sans, number >= 10 ? 13.5 : 15, pal::kInk};
    if (frame == 0) {
        // Drawn, not marked: a crimson ball with a white face.
        cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
        fill_radial(cr, cx - 6, cy - 7, 26, {0.95, 0.35, 0.35}, {0.35, 0.02, 0.05});
        cairo_arc(cr, cx, cy, 11, 0, 2 * M_PI);
        fill_radial(cr, cx - 3, cy - 3, 13, pal::kWhite, {0.86, 0.84, 0.80});
        num.fill = {0.20, 0.05, 0.05};
    } else {
        // Hit: a gold ball with a white star-burst face and a red band.
        cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
        fill_radial(cr, cx - 6, cy - 7, 26, {1.0, 0.97, 0.70}, {0.70, 0.45, 0.05});
        star_path(cr, cx, cy, 17, 11.5, 10, 0);
        set(cr, pal::kWhite, 0.95);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 11.5, 0, 2 * M_PI);
        set(cr, {0.70, 0.03, 0.06});
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 10.4, 0, 2 * M_PI);
        set(cr, pal::kWhite);
        cairo_fill(cr);
        num.fill = {0.62, 0.02, 0.06};
    }
    // Specular highlight.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 8, cy - 10, 0, cx - 8, cy - 10, 6);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx - 8, cy - 10, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    text_centered(cr, label, cx, cy, num);
}

void paint_machine(cairo_t* cr, int frame) {
    const double cx = 48, cy = 36, r = 32;
    // Opaque over its whole box: the balls start inside it and must be seen
    // only once they leave it at the bottom, into the tube. Where the cabinet
    // does not reach, the box shows the game screen's own backdrop at the
    // machine's place, so the corners do not read as a square.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kMachineBox, kMachineBox);
    cairo_clip(cr);
    cairo_translate(cr, -kMachineX, -kMachineY);
    paint_bg_game(cr);
    cairo_restore(cr);

    // The throat: gold rails that carry on as the tube's frame, round a dark
    // mouth as wide as the tube.
    cairo_move_to(cr, 22, 64);
    cairo_line_to(cr, 74, 64);
    cairo_line_to(cr, 94, 96);
    cairo_line_to(cr, 2, 96);
    cairo_close_path(cr);
    fill_vgrad(cr, 64, 96, pal::kGoldDark, {0.30, 0.17, 0.03});
    cairo_move_to(cr, 30, 70);
    cairo_line_to(cr, 66, 70);
    cairo_line_to(cr, 90, 96);
    cairo_line_to(cr, 6, 96);
    cairo_close_path(cr);
    fill_vgrad(cr, 70, 96, {0.02, 0.03, 0.04}, {0.05, 0.08, 0.10});
    cairo_move_to(cr, 22, 64);
    cairo_line_to(cr, 2.5, 96);
    cairo_move_to(cr, 74, 64);
    cairo_line_to(cr, 93.5, 96);
    stroke_gold(cr, 64, 96, 2.2);

    // Glass globe on an opaque dark ground: nothing behind it shows through.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fill_radial(cr, cx - 10, cy - 12, r * 1.5, {0.30, 0.42, 0.47}, {0.03, 0.05, 0.07});
    Rng rng(0xBA11u);
    const double colours[5][3] = {
        {0.85, 0.10, 0.12}, {0.95, 0.78, 0.25}, {0.96, 0.95, 0.92}, {0.10, 0.55, 0.30}, {0.20, 0.35, 0.80}};
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r - 1.5, 0, 2 * M_PI);
    cairo_clip(cr);
    if (frame > 0) {
        for (int k = 0; k < 3; ++k) {
            double a0 = frame * 0.9 + k * 2.1;
            cairo_arc(cr, cx, cy + 4, 10 + 7 * k, a0, a0 + 1.8);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    for (int i = 0; i < 11; ++i) {
        double bx, by;
        double base = rng.range(0, 2 * M_PI), rad = rng.range(6, 22), speed = rng.range(0.6, 1.2);
        if (frame == 0) {
            // At rest the balls lie heaped on the floor of the globe.
            const double heap[11][2] = {{-18, 20}, {-6, 22}, {6, 22}, {18, 20}, {-12, 12}, {0, 13},
                                        {12, 12}, {-24, 10}, {24, 10}, {-6, 4}, {6, 4}};
            bx = cx + heap[i][0];
            by = cy + heap[i][1];
        } else {
            double a = base + frame * speed * (2 * M_PI / 8) * (i % 2 ? 1 : -1) * 1.5;
            bx = cx + rad * std::cos(a);
            by = cy + 2 + rad * 0.85 * std::sin(a);
        }
        const double* c = colours[i % 5];
        cairo_arc(cr, bx, by, 6, 0, 2 * M_PI);
        fill_radial(cr, bx - 2, by - 2, 8, shade({c[0], c[1], c[2]}, 1.5), shade({c[0], c[1], c[2]}, 0.55));
    }
    cairo_restore(cr);
    // Glass rim and shine.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    set(cr, {0.85, 0.92, 0.95}, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r + 1.6, 0, 2 * M_PI);
    stroke_gold(cr, cy - r, cy + r, 1.4, true);
    cairo_arc(cr, cx - 10, cy - 12, 14, M_PI * 1.05, M_PI * 1.55);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Gold collar where the globe meets the throat.
    rrect(cr, 24, 62, 48, 10, 3);
    fill_vgrad(cr, 62, 72, pal::kGoldLight, pal::kGoldDark);
    rrect(cr, 24, 62, 48, 10, 3);
    set(cr, pal::kBurgundyDeep, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    if (frame > 0) glint(cr, cx + 18, cy - 18, 5 + (frame % 3), 0.6);
}

void paint_false_top(cairo_t* cr) {
    // Never shown: a faint ledge, should anyone draw it.
    cairo_rectangle(cr, 0, 3, 220, 2);
    cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.12);
    cairo_fill(cr);
}

}  // namespace forge
