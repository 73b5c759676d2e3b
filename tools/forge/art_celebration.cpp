// The celebration of a win: the glow of hit numbers, the bursts and the
// shine of the paid row, and the big-win show (banner, rays, beams, coins
// and sparks). Light is drawn warm and translucent so the board shows
// through; nothing here covers a number's digits for long.
#include <algorithm>
#include <cmath>
#include <string>

#include "art.hpp"
#include "paint.hpp"

namespace forge {
namespace {

constexpr Rgb kWarmLight{1.0, 0.86, 0.42};
constexpr Rgb kPaleLight{1.0, 0.97, 0.82};

// The tile's own outline inside the glow's frame (the glow reaches 9 px beyond the tile).
constexpr double kGlowMargin = 9;
constexpr double kTileX = kGlowMargin + 1, kTileY = kGlowMargin + 1, kTileW = 55, kTileH = 43, kTileR = 7;

// A soft halo around a rounded rectangle: strokes that grow and fade outwards.
void halo(cairo_t* cr, double x, double y, double w, double h, double r, double reach, Rgb c, double alpha) {
    const int steps = static_cast<int>(std::ceil(reach * 2));
    for (int i = steps; i >= 1; --i) {
        const double d = reach * i / steps;
        rrect(cr, x - d, y - d, w + 2 * d, h + 2 * d, r + d);
        const double fade = 1.0 - static_cast<double>(i) / (steps + 1);
        set(cr, c, std::min(1.0, alpha * fade * fade));
        cairo_set_line_width(cr, reach / steps + 0.6);
        cairo_stroke(cr);
    }
}

}  // namespace

void paint_hit_glow(cairo_t* cr, int frame) {
    // Frames 0 to 11: one breath of the steady pulse, brightest first.
    // Frames 12 to 15: the flare of a number just hit, settling into frame 0.
    double k = 0, reach = 7;
    if (frame < 12) {
        k = 0.5 + 0.5 * std::cos(2 * M_PI * frame / 12.0);
    } else {
        const double t = (frame - 12) / 4.0;  // 0 .. 0.75
        k = 1.0 + 0.8 * (1.0 - t);
        reach = 9 - 2 * t;
    }
    const double kk = std::min(k, 1.0);
    // A hot orange-gold halo: it stands out on the felt and outshines a red marked tile.
    const Rgb hot = mix({1.0, 0.55, 0.08}, {1.0, 0.92, 0.55}, 0.3 + 0.5 * kk);
    halo(cr, kTileX, kTileY, kTileW, kTileH, kTileR, reach * (0.8 + 0.2 * kk), hot, 0.55 + 0.45 * k);
    halo(cr, kTileX, kTileY, kTileW, kTileH, kTileR, 3.5, {1.0, 0.97, 0.8}, 0.3 + 0.5 * kk);
    // A crisp bright rim on the tile's edge, and light just inside it.
    rrect(cr, kTileX, kTileY, kTileW, kTileH, kTileR);
    set(cr, mix({1.0, 0.80, 0.25}, pal::kWhite, 0.35 + 0.5 * kk));
    cairo_set_line_width(cr, 2.6 + 0.8 * kk);
    cairo_stroke(cr);
    for (int i = 1; i <= 3; ++i) {
        rrect(cr, kTileX + i * 1.3, kTileY + i * 1.3, kTileW - i * 2.6, kTileH - i * 2.6, kTileR - i * 0.8);
        set(cr, kPaleLight, std::min(1.0, 0.3 * k) * (1.0 - i / 4.0));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    // Two glints on opposite corners, outside the digits.
    glint(cr, kTileX + 2, kTileY + 2, 5 + 4 * std::min(k, 1.4), std::min(1.0, 0.45 + 0.55 * k));
    glint(cr, kTileX + kTileW - 2, kTileY + kTileH - 2, 4 + 3.5 * std::min(k, 1.4), std::min(1.0, 0.35 + 0.6 * k));
}

void paint_tile_shade(cairo_t* cr, int frame) {
    // The shade over a number that did not hit while a big win plays, in
    // four steps of fading in; the tile's own rounded outline.
    rrect(cr, 1, 1, 55, 43, 7);
    cairo_set_source_rgba(cr, 0.06, 0.0, 0.03, 0.16 * (frame + 1));
    cairo_fill(cr);
}

void paint_hit_burst(cairo_t* cr, int frame) {
    const double cx = 50, cy = 44;
    const double t = (frame + 1) / 12.0;
    const double fade = std::pow(1.0 - t, 1.2);
    // A flash along the edge of the tile, not over its digits.
    if (frame < 4) {
        const double k = 1.0 - frame / 4.0;
        halo(cr, 22, 22, 55, 43, 7, 8, {1.0, 0.85, 0.4}, k);
        rrect(cr, 22, 22, 55, 43, 7);
        set(cr, pal::kWhite, 0.9 * k);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // An expanding ring of light: gold outside, white at its core.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.2, 1.0);
    const double r = 22 + 19 * t;
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    const double wide = 2 + 6 * (1 - t);
    set(cr, {1.0, 0.72, 0.2}, 0.9 * fade);
    cairo_set_line_width(cr, wide);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.2, 1.0);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    set(cr, pal::kWhite, fade);
    cairo_set_line_width(cr, wide * 0.4);
    cairo_stroke(cr);
    // Star sparks flying out.
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * M_PI * i / 10 + M_PI / 10;
        const double d = 20 + 24 * std::sqrt(t);
        const double x = cx + 1.15 * d * std::cos(a), y = cy + 0.95 * d * std::sin(a);
        star_path(cr, x, y, 2.5 + 5 * fade, 1 + 1.6 * fade, 4, a + t);
        set(cr, i % 2 ? pal::kGoldLight : pal::kWhite, std::min(1.0, 0.25 + fade));
        cairo_fill(cr);
    }
}

void paint_paid_row_shine(cairo_t* cr, int frame, double w, double h) {
    // The band lies at (3, 7) .. (w - 4, h - 7) of this frame.
    const double bx = 3, by = 7, bw = w - 7, bh = h - 14;
    const double t = frame / 14.0;
    const double k = std::sin(M_PI * t);
    halo(cr, bx, by, bw, bh, 3, 6, {1.0, 0.78, 0.28}, 0.7 + 0.3 * k);
    rrect(cr, bx - 0.5, by - 0.5, bw + 1, bh + 1, 3);
    set(cr, mix(pal::kGoldLight, pal::kWhite, 0.4 + 0.6 * k));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // A slanted bar of light sweeping across the band.
    cairo_save(cr);
    cairo_rectangle(cr, bx, by, bw, bh);
    cairo_clip(cr);
    const double x = bx - 50 + (bw + 100) * t;
    cairo_move_to(cr, x - 18, by + bh);
    cairo_line_to(cr, x + 6, by);
    cairo_line_to(cr, x + 40, by);
    cairo_line_to(cr, x + 16, by + bh);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - 18, 0, x + 40, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 0.9, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // Glints riding the bar along the band's edges.
    const double gx = std::clamp(x + 11, bx + 3, bx + bw - 3);
    glint(cr, gx, by, 6 + 3 * k, 0.6 + 0.4 * k);
    glint(cr, std::clamp(bx + bw - (gx - bx), bx + 3, bx + bw - 3), by + bh, 5 + 3 * k, 0.5 + 0.5 * k);
}

void paint_win_rays(cairo_t* cr, int frame) {
    const double w = 440, h = 300, cx = w / 2, cy = h / 2;
    // Twelve rays: eight frames turn them through the 30 degrees between two.
    const double turn = (M_PI / 6) * frame / 8.0;
    const double reach = 210;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.68);
    for (int i = 0; i < 12; ++i) {
        const double a = turn + 2 * M_PI * i / 12;
        const double half = (i % 2 ? 0.075 : 0.11);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, reach * 1.1 * std::cos(a - half), reach * 1.1 * std::sin(a - half));
        cairo_line_to(cr, reach * 1.1 * std::cos(a + half), reach * 1.1 * std::sin(a + half));
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 10, 0, 0, reach);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.96, 0.75, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 0.78, 0.28, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.62, 0.12, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A warm glow at the heart.
    cairo_arc(cr, 0, 0, reach * 0.6, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, reach * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.55, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.7, 0.2, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void paint_win_banner(cairo_t* cr, int frame) {
    const double w = 400, h = 132;
    const bool jackpot = frame == 1;
    const Rgb top = jackpot ? Rgb{0.24, 0.08, 0.40} : Rgb{0.62, 0.06, 0.12};
    const Rgb bottom = jackpot ? Rgb{0.07, 0.02, 0.14} : Rgb{0.20, 0.01, 0.05};
    // Shadow, plaque and its gold frame.
    rrect(cr, 10, 14, w - 16, h - 18, 20);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    rrect(cr, 6, 8, w - 12, h - 16, 20);
    fill_vgrad(cr, 8, h - 8, top, bottom);
    gold_frame(cr, 6, 8, w - 12, h - 16, 20, 3.5);
    // Marquee bulbs along the top and bottom edges.
    for (int i = 0; i < 19; ++i) {
        const double x = 30 + i * (w - 60) / 18.0;
        for (double y : {15.5, h - 15.5}) {
            cairo_arc(cr, x, y, 2.3, 0, 2 * M_PI);
            fill_radial(cr, x - 0.6, y - 0.6, 3, pal::kWhite, i % 2 ? pal::kGold : kWarmLight);
        }
    }
    // The title, in large gold letters.
    TextStyle st{Face::Serif, jackpot ? 50.0 : 52.0, pal::kGold};
    st.gold = true;
    st.outline = 2;
    st.outline_color = {0.16, 0.0, 0.03};
    st.shadow = 2.5;
    st.shadow_alpha = 0.6;
    const std::string title = jackpot ? "JACKPOT" : "BIG WIN";
    text_centered(cr, title, w / 2, 50, st);
    for (int s = -1; s <= 1; s += 2) {
        const double x = w / 2 + s * (jackpot ? 172 : 160);
        star_path(cr, x, 50, jackpot ? 11 : 9, jackpot ? 4.2 : 3.5, 5);
        fill_radial(cr, x, 48, 11, pal::kWhite, pal::kGold);
    }
    // A dark inset where the game writes the amount.
    rrect(cr, 56, 78, w - 112, 38, 10);
    fill_vgrad(cr, 78, 116, {0.05, 0.01, 0.02}, jackpot ? Rgb{0.12, 0.04, 0.20} : Rgb{0.22, 0.02, 0.06});
    rrect(cr, 56.5, 78.5, w - 113, 37, 10);
    stroke_gold(cr, 78, 116, 1.4, true);
    glint(cr, 30, 30, 8, 0.8);
    glint(cr, w - 34, h - 30, 7, 0.7);
}

void paint_win_coin(cairo_t* cr, int frame) {
    const double cx = 17, cy = 17, r = 14.5;
    // Eight frames: one full turn about the vertical axis.
    const double c = std::cos(2 * M_PI * frame / 8.0);
    const double sx = std::max(0.14, std::abs(c));
    const bool back = c < 0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, 1.0);
    // The rim, seen as the coin turns.
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    set(cr, pal::kGoldDark);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, r - 1.2, 0, 2 * M_PI);
    fill_radial(cr, -4, -5, r * 1.6, back ? Rgb{0.98, 0.82, 0.40} : pal::kGoldLight,
                back ? Rgb{0.55, 0.36, 0.08} : Rgb{0.78, 0.52, 0.10});
    cairo_arc(cr, 0, 0, r - 3.6, 0, 2 * M_PI);
    set(cr, pal::kGoldDark, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    star_path(cr, 0, 0.3, 7, 2.9, 5);
    set(cr, back ? pal::kGold : Rgb{1.0, 0.96, 0.75});
    cairo_fill(cr);
    cairo_restore(cr);
    if (frame == 0) glint(cr, cx - 5, cy - 6, 6, 0.9);
}

void paint_win_spark(cairo_t* cr, int frame) {
    const double cx = 14, cy = 14;
    // Grows, shines, and goes out.
    const double k = std::sin(M_PI * (frame + 0.5) / 8.0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, frame * M_PI / 24);
    glint(cr, 0, 0, 3 + 10 * k, std::min(1.0, 0.3 + k));
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, 1.5 + 1.5 * k, 0, 2 * M_PI);
    set(cr, kPaleLight, k);
    cairo_fill(cr);
}

void paint_win_beam(cairo_t* cr) {
    const double h = 640, width = 42, lean = 30;
    // A shaft of light leaning to the left, brightest at the top.
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1, 0, -lean / h, 1, lean, 0);
    cairo_transform(cr, &m);
    cairo_rectangle(cr, 0, 0, width, h);
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgba(across, 0, 1, 0.9, 0.6, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.5, 1, 0.95, 0.75, 0.30);
    cairo_pattern_add_color_stop_rgba(across, 1, 1, 0.9, 0.6, 0);
    cairo_set_source(cr, across);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(across);
    cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(down, 0, 1, 1, 0.9, 0.18);
    cairo_pattern_add_color_stop_rgba(down, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, down);
    cairo_fill(cr);
    cairo_pattern_destroy(down);
    cairo_restore(cr);
}

}  // namespace forge
