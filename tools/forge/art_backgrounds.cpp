// The four screen backgrounds. Every panel behind a text the game draws is a
// calm, dark field so the light texts read at a glance.
#include <algorithm>
#include <cmath>
#include <string>

#include "art.hpp"
#include "paint.hpp"
#include "screens/numbers/numbers_places.hpp"
#include "screens/odds/odds_places.hpp"

namespace forge {
namespace {

constexpr double kW = 960, kH = 640;

// A tile of fine grain, one texel per output pixel, repeated over felt and velvet.
cairo_pattern_t* grain_pattern(std::uint64_t seed, double strength) {
    const int n = 128;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    Rng rng(seed);
    for (int y = 0; y < n; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < n; ++x) {
            double v = rng.uniform();
            auto a = static_cast<std::uint32_t>(v * 255 * strength);
            std::uint32_t c = (rng.next() & 1) ? a : 0;  // light or dark speck, premultiplied
            row[x] = (a << 24) | (c << 16) | (c << 8) | c;
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
    cairo_surface_destroy(s);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 2, 2);  // pattern space is device pixels
    cairo_pattern_set_matrix(p, &m);
    return p;
}

void grain(cairo_t* cr, double x, double y, double w, double h, std::uint64_t seed, double strength) {
    cairo_pattern_t* p = grain_pattern(seed, strength);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

// Deep burgundy with a faint diamond lattice and a vignette.
void backdrop(cairo_t* cr, double glow_x, double glow_y) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    fill_radial(cr, glow_x, glow_y, 720, {0.50, 0.06, 0.12}, {0.10, 0.01, 0.03});
    cairo_save(cr);
    for (double d = -kH; d < kW + kH; d += 48) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kH, kH);
        cairo_move_to(cr, d, kH);
        cairo_line_to(cr, d + kH, 0);
    }
    cairo_set_source_rgba(cr, 1, 0.75, 0.45, 0.045);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_pattern_t* v = cairo_pattern_create_radial(kW / 2, kH / 2, 300, kW / 2, kH / 2, 640);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
}

// A calm dark panel with gold trim, for light text.
void dark_panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top = {0.10, 0.02, 0.04},
                Rgb bottom = {0.04, 0.01, 0.02}, double trim = 2.5) {
    rrect(cr, x + 2, y + 3, w, h, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    rrect(cr, x, y, w, h, r);
    fill_vgrad(cr, y, y + h, top, bottom, 0.94);
    gold_frame(cr, x, y, w, h, r, trim);
}

void felt(cairo_t* cr, double x, double y, double w, double h, std::uint64_t seed) {
    rrect(cr, x, y, w, h, 8);
    fill_radial(cr, x + w / 2, y + h / 2, w * 0.62, {0.08, 0.42, 0.24}, {0.02, 0.20, 0.11});
    cairo_save(cr);
    rrect(cr, x, y, w, h, 8);
    cairo_clip(cr);
    grain(cr, x, y, w, h, seed, 0.07);
    cairo_restore(cr);
    rrect(cr, x + 1, y + 1, w - 2, h - 2, 7);
    set(cr, {0.0, 0.06, 0.03}, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void gold_rule(cairo_t* cr, double x0, double x1, double y, double width = 2) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::kGold.r, pal::kGold.g, pal::kGold.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, pal::kGoldLight.r, pal::kGoldLight.g, pal::kGoldLight.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::kGold.r, pal::kGold.g, pal::kGold.b, 0);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

void logo(cairo_t* cr, double cx, double cy, double size) {
    TextStyle st{Face::Serif, size, pal::kGold};
    st.gold = true;
    st.outline = size * 0.035;
    st.outline_color = {0.20, 0.01, 0.03};
    st.shadow = size * 0.05;
    st.shadow_alpha = 0.6;
    text_centered(cr, "ARDESSA", cx, cy, st);
}

void deco_ball(cairo_t* cr, double cx, double cy, double r, Rgb colour, const std::string& num) {
    cairo_arc(cr, cx + r * 0.08, cy + r * 0.1, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fill_radial(cr, cx - r * 0.35, cy - r * 0.4, r * 1.4, shade(colour, 1.45), shade(colour, 0.35));
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
    fill_radial(cr, cx - r * 0.15, cy - r * 0.15, r * 0.7, pal::kWhite, {0.85, 0.82, 0.76});
    text_centered(cr, num, cx, cy, TextStyle{Face::Sans, r * 0.62, {0.25, 0.04, 0.05}});
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, 0, cx - r * 0.4, cy - r * 0.45, r * 0.4);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx - r * 0.4, cy - r * 0.45, r * 0.4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void sunburst(cairo_t* cr, double cx, double cy, int rays, double alpha) {
    for (int i = 0; i < rays; ++i) {
        double a0 = 2 * M_PI * i / rays, a1 = a0 + M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 1200 * std::cos(a0), cy + 1200 * std::sin(a0));
        cairo_line_to(cr, cx + 1200 * std::cos(a1), cy + 1200 * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 600);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.45, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.45, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A dark strip at the bottom that calms the area behind buttons and the footer.
void bottom_band(cairo_t* cr, double y) {
    cairo_rectangle(cr, 0, y, kW, kH - y);
    fill_vgrad(cr, y, kH, {0.10, 0.01, 0.03}, {0.03, 0.0, 0.01}, 0.85);
    gold_rule(cr, 0, kW, y + 1, 2);
}

// A screen's heading band, centred on the canvas, `half` wide each side of
// the middle, with a gold rule and a star out to each side at `rule_y`.
void heading_band(cairo_t* cr, double half, double y, double h, double rule_y) {
    dark_panel(cr, 480 - half, y, 2 * half, h, 14, {0.45, 0.04, 0.09}, {0.20, 0.01, 0.04}, 3);
    glint(cr, 490 - half, y + 4, 8, 0.9);
    for (int s = -1; s <= 1; s += 2) {
        gold_rule(cr, 480 + s * (half + 10), 480 + s * std::min(half + 230, 460.0), rule_y, 2);
        star_path(cr, 480 + s * (half + 25), rule_y, 7, 2.5, 4);
        set(cr, pal::kGold);
        cairo_fill(cr);
    }
}

void corner_flourishes(cairo_t* cr, double x, double y, double w, double h) {
    for (int i = 0; i < 4; ++i) {
        double px = (i % 2) ? x + w - 14 : x + 14, py = (i < 2) ? y + 14 : y + h - 14;
        star_path(cr, px, py, 8, 2.6, 4);
        set(cr, pal::kGold, 0.9);
        cairo_fill(cr);
    }
}

}  // namespace

void paint_bg_title(cairo_t* cr) {
    backdrop(cr, 480, 180);
    sunburst(cr, 480, 170, 36, 0.10);
    // Marquee frame around the logo.
    rrect(cr, 150, 40, 660, 280, 30);
    fill_vgrad(cr, 40, 320, {0.22, 0.02, 0.06}, {0.08, 0.01, 0.03}, 0.55);
    gold_frame(cr, 150, 40, 660, 280, 30, 4);
    for (int i = 0; i < 30; ++i) {
        double t = i / 29.0;
        for (double y : {49.0, 311.0}) {
            double x = 180 + t * 600;
            cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
            set(cr, (i % 3 == 0) ? Rgb{1, 0.96, 0.75} : Rgb{0.85, 0.60, 0.25});
            cairo_fill(cr);
        }
    }
    logo(cr, 480, 150, 112);
    gold_rule(cr, 230, 730, 222, 2.5);
    TextStyle vk{Face::Sans, 38, pal::kCream};
    vk.outline = 1.5;
    vk.outline_color = {0.2, 0.01, 0.03};
    vk.shadow = 2;
    text_centered(cr, "V I D E O   K E N O", 480, 262, vk);
    gold_rule(cr, 300, 660, 292, 1.5);
    deco_ball(cr, 90, 170, 42, {0.80, 0.08, 0.10}, "7");
    deco_ball(cr, 870, 170, 42, {0.85, 0.65, 0.12}, "21");
    deco_ball(cr, 80, 300, 26, {0.10, 0.50, 0.28}, "80");
    deco_ball(cr, 882, 300, 26, {0.20, 0.30, 0.75}, "3");
    glint(cr, 200, 70, 14, 0.9);
    glint(cr, 770, 110, 10, 0.8);
    glint(cr, 640, 300, 8, 0.7);
    // A soft pool of light where the PLAY and MORE GAMES buttons sit.
    cairo_save(cr);
    cairo_translate(cr, 480, 430);
    cairo_scale(cr, 1.8, 1);
    cairo_arc(cr, 0, 0, 130, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* pool = cairo_pattern_create_radial(480, 430, 0, 480, 430, 200);
    cairo_pattern_add_color_stop_rgba(pool, 0, 0.05, 0.0, 0.01, 0.45);
    cairo_pattern_add_color_stop_rgba(pool, 1, 0.05, 0.0, 0.01, 0);
    cairo_set_source(cr, pool);
    cairo_fill(cr);
    cairo_pattern_destroy(pool);
    bottom_band(cr, 596);
}

void paint_bg_stats(cairo_t* cr) {
    backdrop(cr, 480, 300);
    // Title band for "STATISTICS".
    heading_band(cr, 190, 26, 58, 55);
    // The record columns.
    dark_panel(cr, 30, 150, 370, 350, 12);
    gold_rule(cr, 45, 385, 262, 1.2);
    dark_panel(cr, 540, 265, 390, 235, 12);
    // Current credit.
    dark_panel(cr, 645, 138, 280, 84, 12, {0.30, 0.03, 0.07}, {0.10, 0.01, 0.03});
    gold_rule(cr, 670, 900, 172, 1.2);
    // Credit value row with its caption tab.
    dark_panel(cr, 156, 496, 648, 70, 14, {0.03, 0.20, 0.11}, {0.01, 0.08, 0.04});
    rrect(cr, 408, 474, 144, 24, 8);
    fill_vgrad(cr, 474, 498, {0.45, 0.04, 0.09}, {0.22, 0.01, 0.05});
    rrect(cr, 408.5, 474.5, 143, 23, 8);
    stroke_gold(cr, 474, 498, 1.5);
    TextStyle cap{Face::Sans, 12, pal::kGoldLight};
    cap.shadow = 1;
    text_centered(cr, "CREDIT VALUE", 480, 486, cap);
    deco_ball(cr, 470, 380, 40, {0.80, 0.08, 0.10}, "10");
    deco_ball(cr, 470, 200, 28, {0.85, 0.65, 0.12}, "40");
    glint(cr, 520, 340, 9, 0.7);
    bottom_band(cr, 572);
}

void paint_bg_help(cairo_t* cr) {
    backdrop(cr, 480, 320);
    sunburst(cr, 480, -40, 28, 0.07);
    dark_panel(cr, 60, 110, 840, 430, 18, {0.11, 0.02, 0.05}, {0.05, 0.01, 0.02}, 3.5);
    rrect(cr, 72, 122, 816, 406, 12);
    set(cr, pal::kGold, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    corner_flourishes(cr, 66, 116, 828, 418);
    gold_rule(cr, 260, 700, 168, 1.5);
    gold_rule(cr, 300, 660, 280, 0.8);
    gold_rule(cr, 300, 660, 390, 0.8);
    TextStyle st{Face::Serif, 40, pal::kGold};
    st.gold = true;
    st.outline = 1.4;
    st.outline_color = {0.2, 0.01, 0.03};
    st.shadow = 2;
    text_centered(cr, "ARDESSA", 480, 62, st);
    for (int s = -1; s <= 1; s += 2) {
        gold_rule(cr, 480 + s * 110, 480 + s * 330, 62, 2);
        deco_ball(cr, 480 + s * 360, 62, 22, s < 0 ? Rgb{0.8, 0.08, 0.1} : Rgb{0.1, 0.5, 0.28}, s < 0 ? "8" : "17");
    }
    bottom_band(cr, 560);
}

namespace {

// The game screens' top strip: the logo over its sunburst, and a spaced-out
// subtitle between two stars.
void game_top_strip(cairo_t* cr, const std::string& subtitle, double star_spread) {
    cairo_rectangle(cr, 0, 0, kW, 95);
    fill_vgrad(cr, 0, 95, {0.30, 0.03, 0.07}, {0.12, 0.01, 0.03}, 0.95);
    gold_rule(cr, 0, kW, 95, 3);
    sunburst(cr, 550, 48, 24, 0.08);
    logo(cr, 550, 38, 46);
    TextStyle vk{Face::Sans, 13, pal::kCream};
    vk.shadow = 1;
    text_centered(cr, subtitle, 550, 78, vk);
    for (int s = -1; s <= 1; s += 2) {
        star_path(cr, 550 + s * star_spread, 78, 5, 2, 5);
        set(cr, pal::kGold);
        cairo_fill(cr);
    }
    glint(cr, 445, 22, 7, 0.8);
    glint(cr, 668, 56, 5, 0.7);
}

// The ball tube: a glass column with two lanes.
void game_tube(cairo_t* cr) {
    rrect(cr, 196, 96, 88, 452, 6);
    fill_vgrad(cr, 96, 548, {0.05, 0.08, 0.10}, {0.02, 0.03, 0.04}, 0.92);
    cairo_save(cr);
    rrect(cr, 196, 96, 88, 452, 6);
    cairo_clip(cr);
    cairo_rectangle(cr, 196, 96, 88, 452);
    cairo_pattern_t* glass = cairo_pattern_create_linear(196, 0, 284, 0);
    cairo_pattern_add_color_stop_rgba(glass, 0.00, 0.7, 0.9, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(glass, 0.12, 1, 1, 1, 0.30);
    cairo_pattern_add_color_stop_rgba(glass, 0.22, 0.7, 0.9, 1, 0.04);
    cairo_pattern_add_color_stop_rgba(glass, 0.50, 0.7, 0.9, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(glass, 0.80, 0.7, 0.9, 1, 0.03);
    cairo_pattern_add_color_stop_rgba(glass, 0.92, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(glass, 1.00, 0.7, 0.9, 1, 0.25);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    cairo_restore(cr);
    cairo_move_to(cr, 240, 100);
    cairo_line_to(cr, 240, 544);
    cairo_set_source_rgba(cr, 0.8, 0.95, 1, 0.12);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int k = 1; k < 11; ++k) {  // faint level ticks every 40 px
        double y = 544 - 40 * k;
        cairo_move_to(cr, 197, y);
        cairo_line_to(cr, 203, y);
        cairo_move_to(cr, 277, y);
        cairo_line_to(cr, 283, y);
    }
    cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.25);
    cairo_stroke(cr);
    rrect(cr, 196, 96, 88, 452, 6);
    stroke_gold(cr, 96, 548, 2.5);
    rrect(cr, 192, 544, 96, 12, 4);  // floor of the tube
    fill_vgrad(cr, 544, 556, pal::kGoldLight, pal::kGoldDark);
}

// The board: felt behind both blocks of tiles, a calm prompt band between.
// The frame of a board that stands where the game screen has its own, and
// the band between its two blocks.
void board_frame(cairo_t* cr) {
    rrect(cr, 286, 95, 652, 441, 12);
    fill_vgrad(cr, 95, 536, {0.20, 0.02, 0.05}, {0.10, 0.01, 0.03});
    gold_frame(cr, 286, 95, 652, 441, 12, 2.5);
}
void board_band(cairo_t* cr) {
    cairo_rectangle(cr, 290, 298, 646, 35);
    fill_vgrad(cr, 298, 333, {0.12, 0.01, 0.03}, {0.06, 0.0, 0.02});
    gold_rule(cr, 300, 930, 298.5, 1);
    gold_rule(cr, 300, 930, 332.5, 1);
}

void board_felt(cairo_t* cr, std::uint64_t top_seed, std::uint64_t bottom_seed) {
    board_frame(cr);
    felt(cr, 289, 98, 646, 200, top_seed);
    felt(cr, 289, 333, 646, 199, bottom_seed);
    board_band(cr);
}

// The meter, the bet's box (its left edge and width) and the bottom row.
void game_bottom(cairo_t* cr, double bet_x, double bet_w) {
    cairo_rectangle(cr, 0, 568, kW, kH - 568);
    fill_vgrad(cr, 568, kH, {0.12, 0.01, 0.03}, {0.04, 0.0, 0.01}, 0.9);
    gold_rule(cr, 290, kW, 569, 2);
    dark_panel(cr, 690, 532, 255, 34, 7, {0.04, 0.03, 0.03}, {0.01, 0.01, 0.01}, 2);
    dark_panel(cr, bet_x, 542, bet_w, 26, 7, {0.20, 0.02, 0.05}, {0.08, 0.01, 0.02}, 1.8);
    glint(cr, 300, 104, 6, 0.7);
    glint(cr, 930, 528, 5, 0.6);
}

// The win's box at the foot of the left column.
void win_box(cairo_t* cr, double y) { dark_panel(cr, 5, y, 190, 38, 8, {0.20, 0.02, 0.05}, {0.07, 0.01, 0.02}, 2); }

}  // namespace

void paint_bg_game(cairo_t* cr) {
    backdrop(cr, 600, 320);
    game_top_strip(cr, "V I D E O   K E N O", 82);

    // Left column: marquee slot, paytable, denomination, counters, win.
    rrect(cr, 4, 97, 188, 54, 10);
    set(cr, {0.05, 0.0, 0.01}, 0.6);
    cairo_fill(cr);
    dark_panel(cr, 4, 190, 191, 230, 10, {0.05, 0.06, 0.08}, {0.02, 0.02, 0.03});
    gold_rule(cr, 12, 188, 224, 1.2);
    dark_panel(cr, 20, 428, 166, 46, 10, {0.35, 0.03, 0.08}, {0.15, 0.01, 0.03});
    dark_panel(cr, 4, 476, 191, 50, 8, {0.06, 0.05, 0.06}, {0.02, 0.02, 0.02}, 2);
    cairo_move_to(cr, 12, 501);
    cairo_line_to(cr, 187, 501);
    set(cr, pal::kGold, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    win_box(cr, 528);

    game_tube(cr);
    board_felt(cr, 0xFE17u, 0xFE18u);
    game_bottom(cr, 360, 120);
}

void paint_bg_multi(cairo_t* cr) {
    backdrop(cr, 600, 320);
    game_top_strip(cr, "M U L T I - C A R D   K E N O", 122);
    // The paytable of the card on the board, in the top strip's right end.
    dark_panel(cr, 704, 6, 248, 86, 10, {0.05, 0.06, 0.08}, {0.02, 0.02, 0.03}, 2);

    // Left column: the twenty small cards stand on a calm panel; the win below.
    rrect(cr, 1, 95, 194, 428, 8);
    set(cr, {0.05, 0.0, 0.01}, 0.55);
    cairo_fill(cr);
    win_box(cr, 524);

    game_tube(cr);
    board_felt(cr, 0xFE1Bu, 0xFE1Cu);
    game_bottom(cr, 296, 308);
}

void paint_bg_recall(cairo_t* cr) {
    backdrop(cr, 480, 300);
    // Heading band for "GAME RECALL" and the game on view.
    heading_band(cr, 190, 8, 76, 54);
    // The figures of the game, in a column of their own.
    dark_panel(cr, 10, 96, 270, 384, 12);
    for (int row = 1; row < 8; ++row) gold_rule(cr, 24, 266, 96 + 10 + 44 * row, 0.8);
    // The board as the game screen has it, on its felt.
    board_felt(cr, 0xFE19u, 0xFE1Au);
    // The rail the drawn balls stand on, in their order.
    dark_panel(cr, 30, 536, 900, 50, 10, {0.05, 0.06, 0.08}, {0.02, 0.02, 0.03}, 2);
    gold_rule(cr, 40, 920, 582, 1.5);
    bottom_band(cr, 588);
}

void paint_bg_odds(cairo_t* cr) {
    using namespace ardessa::odds_places;
    backdrop(cr, 480, 300);
    // Heading band: "THE ODDS" and the line under it.
    heading_band(cr, 300, 8, 76, 46);
    // The table of hits, its heading ruled off.
    dark_panel(cr, kTableX1, kTableY1, kTableX2 - kTableX1, kTableY2 - kTableY1, 12);
    gold_rule(cr, kTableX1 + 14, kTableX2 - 14, kTableHeadY - 4, 0.8);
    gold_rule(cr, kTableX1 + 14, kTableX2 - 14, kFirstRowY - 4, 1.2);
    // The figures of the spot count, each ruled off from the next.
    dark_panel(cr, kSummaryX1, kTableY1, kSummaryX2 - kSummaryX1, kTableY2 - kTableY1, 12);
    for (int i = 1; i <= 3; ++i)
        gold_rule(cr, kSummaryX1 + 30, kSummaryX2 - 30, kFiguresY + kFigureStep * i - 10, i == 3 ? 1.2 : 0.8);
    // What the figures mean for several cards.
    dark_panel(cr, kCardsX1, kCardsY1, kCardsX2 - kCardsX1, kCardsY2 - kCardsY1, 12, {0.16, 0.03, 0.06},
               {0.07, 0.01, 0.03});
    bottom_band(cr, 570);
}

void paint_bg_numbers(cairo_t* cr) {
    using namespace ardessa::numbers_places;
    backdrop(cr, 480, 300);
    // Heading band: "NUMBERS DRAWN" and the games it counts.
    heading_band(cr, 300, 8, 76, 46);
    // The figures, in a column of their own, each row ruled off.
    dark_panel(cr, kColumnX1, kColumnY1, kColumnX2 - kColumnX1, kColumnY2 - kColumnY1, 12);
    for (int row = 1; row <= kRows; ++row)
        gold_rule(cr, kLabelX, kValueX, kFirstRowY + kRowStep * row, row == kRows ? 1.2 : 0.8);
    // The board, dark, so the heat map's colours read true.
    board_frame(cr);
    board_band(cr);
    // The rail of the plain truth.
    dark_panel(cr, 30, 538, 900, 46, 10, {0.16, 0.03, 0.06}, {0.07, 0.01, 0.03}, 2);
    bottom_band(cr, 588);
}

}  // namespace forge
