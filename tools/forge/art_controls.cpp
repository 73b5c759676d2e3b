// Buttons, switches, animated decorations, dialogs and the app icon.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art.hpp"
#include "paint.hpp"

namespace forge {
namespace {

struct Tone {
    Rgb top, bottom, label;
};

Tone tone_of(ButtonTone t) {
    switch (t) {
    case ButtonTone::Green: return {{0.18, 0.60, 0.32}, {0.02, 0.24, 0.11}, pal::kCream};
    case ButtonTone::Gold: return {{1.00, 0.94, 0.66}, {0.80, 0.55, 0.14}, {0.45, 0.03, 0.06}};
    case ButtonTone::Dark: return {{0.30, 0.10, 0.13}, {0.09, 0.02, 0.04}, pal::kGoldLight};
    case ButtonTone::Red: break;
    }
    return {{0.88, 0.18, 0.18}, {0.42, 0.02, 0.06}, pal::kCream};
}

std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '\n') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// A label of one or more lines, shrunk until every line fits `max_w`.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, double max_w, Rgb fill,
           Face face = Face::Sans, bool gold = false) {
    auto lines = lines_of(text);
    for (const auto& l : lines)
        while (size > 6 && text_width(cr, l, face, size) > max_w) size -= 0.5;
    double step = size * 1.15;
    double y = cy - step * (lines.size() - 1) / 2.0;
    bool dark_text = fill.r + fill.g + fill.b < 1.5;
    for (const auto& l : lines) {
        TextStyle st{face, size, fill};
        st.gold = gold;
        st.outline = dark_text ? 0 : 1.1;
        st.outline_color = {0.18, 0.02, 0.04};
        st.shadow = dark_text ? 0 : 1.2;
        text_centered(cr, l, cx, y, st);
        y += step;
    }
}

void button_body(cairo_t* cr, double x, double y, double w, double h, double r, const Tone& t, double rim = 2.5) {
    rrect(cr, x + 1, y + 2, w - 1, h - 1.5, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    rrect(cr, x, y, w - 1.5, h - 2, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::kGoldLight.r, pal::kGoldLight.g, pal::kGoldLight.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, pal::kGold.r, pal::kGold.g, pal::kGold.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::kGoldDark.r, pal::kGoldDark.g, pal::kGoldDark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    double ix = x + rim, iy = y + rim, iw = w - 1.5 - 2 * rim, ih = h - 2 - 2 * rim;
    rrect(cr, ix, iy, iw, ih, std::max(1.0, r - rim));
    fill_vgrad(cr, iy, iy + ih, t.top, t.bottom);
    rrect(cr, ix, iy, iw, ih, std::max(1.0, r - rim));
    set(cr, pal::kBurgundyDeep, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Gloss over the upper half.
    rrect(cr, ix + 2, iy + 1.5, iw - 4, ih * 0.45, std::max(1.0, r - rim - 1));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, iy, 0, iy + ih * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.38);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.02);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void chevron(cairo_t* cr, double x, double cy, double s) {
    cairo_move_to(cr, x, cy - s);
    cairo_line_to(cr, x + s * 0.9, cy);
    cairo_line_to(cr, x, cy + s);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

}  // namespace

void paint_button(cairo_t* cr, double w, double h, const std::string& text, ButtonTone tone, double label_size) {
    Tone t = tone_of(tone);
    button_body(cr, 1, 1, w - 2, h - 2, 10, t);
    if (!text.empty()) label(cr, text, w / 2, h / 2 - 1, label_size, w - 18, t.label);
}

void paint_small_button(cairo_t* cr, double w, double h, const std::string& text, ButtonTone tone, double label_size) {
    Tone t = tone_of(tone);
    button_body(cr, 1, 1, w - 2, h - 2, 7, t);
    label(cr, text, w / 2, h / 2 - 0.5, label_size, w - 8, t.label);
}

void paint_round_icon_button(cairo_t* cr, double size, int icon, bool off) {
    const double c = size / 2, r = size / 2 - 2;
    cairo_arc(cr, c + 0.8, c + 1.2, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    fill_vgrad(cr, c - r, c + r, pal::kGoldLight, pal::kGoldDark);
    cairo_arc(cr, c, c, r - 2.6, 0, 2 * M_PI);
    fill_radial(cr, c - r * 0.3, c - r * 0.4, r * 1.4, {0.90, 0.22, 0.20}, {0.32, 0.02, 0.05});
    cairo_arc(cr, c, c - r * 0.25, r * 0.72, M_PI * 1.1, M_PI * 1.9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_set_line_width(cr, r * 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, size / 64.0, size / 64.0);  // icons are drawn on a 64-unit grid around the centre
    set(cr, pal::kCream);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (icon) {
    case 0:  // home
        cairo_move_to(cr, -16, -1);
        cairo_line_to(cr, 0, -15);
        cairo_line_to(cr, 16, -1);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, -11, -3, 22, 17);
        cairo_fill(cr);
        cairo_rectangle(cr, 7, -15, 4, 8);
        cairo_fill(cr);
        cairo_rectangle(cr, -3.5, 4, 7, 10);
        set(cr, {0.45, 0.04, 0.07});
        cairo_fill(cr);
        break;
    case 1: {  // info
        TextStyle st{Face::Serif, 34, pal::kCream};
        st.outline = 1.2;
        st.outline_color = {0.25, 0.02, 0.04};
        text_centered(cr, "i", 0, 1, st);
        break;
    }
    case 2:  // music: two beamed notes
        cairo_arc(cr, -9, 10, 5.5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 9, 6, 5.5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_rectangle(cr, -5, -13, 3, 23);
        cairo_fill(cr);
        cairo_rectangle(cr, 13, -17, 3, 23);
        cairo_fill(cr);
        cairo_move_to(cr, -5, -13);
        cairo_line_to(cr, 16, -17);
        cairo_line_to(cr, 16, -11);
        cairo_line_to(cr, -5, -7);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    default:  // sound: a speaker with waves
        cairo_move_to(cr, -16, -6);
        cairo_line_to(cr, -8, -6);
        cairo_line_to(cr, 2, -15);
        cairo_line_to(cr, 2, 15);
        cairo_line_to(cr, -8, 6);
        cairo_line_to(cr, -16, 6);
        cairo_close_path(cr);
        cairo_fill(cr);
        if (!off) {
            cairo_set_line_width(cr, 3);
            cairo_arc(cr, 2, 0, 8, -0.8, 0.8);
            cairo_stroke(cr);
            cairo_arc(cr, 2, 0, 14, -0.8, 0.8);
            cairo_stroke(cr);
        }
        break;
    }
    cairo_restore(cr);
}

void paint_off_slash(cairo_t* cr, double size) {
    const double c = size / 2, k = size * 0.27;
    cairo_move_to(cr, c - k, c - k);
    cairo_line_to(cr, c + k, c + k);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 0.1, 0, 0, 0.8);
    cairo_set_line_width(cr, size * 0.13);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.95, 0.15, 0.12);
    cairo_set_line_width(cr, size * 0.08);
    cairo_stroke(cr);
}

void paint_choice(cairo_t* cr, double w, double h, const std::string& text, bool selected) {
    if (selected) {
        // Lit: a warm halo, a gold face and a dark-red label.
        for (int i = 4; i >= 1; --i) {
            rrect(cr, 2 - i * 0.5, 2 - i * 0.5, w - 4 + i, h - 4 + i, 10);
            cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.12);
            cairo_fill(cr);
        }
        button_body(cr, 2, 2, w - 4, h - 4, 9, tone_of(ButtonTone::Gold), 3);
        rrect(cr, 6.5, 6.5, w - 14.5, h - 15, 6);
        set(cr, {0.55, 0.03, 0.06});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        label(cr, text, w / 2, h / 2 - 1, 21, w - 20, {0.50, 0.02, 0.05});
        glint(cr, w - 12, 10, 6, 1.0);
    } else {
        button_body(cr, 3, 3, w - 6, h - 6, 9, tone_of(ButtonTone::Dark), 2);
        label(cr, text, w / 2, h / 2 - 1, 19, w - 22, {0.92, 0.80, 0.52});
    }
}

void paint_speed(cairo_t* cr, int speed) {
    const double w = 80, h = 56;
    button_body(cr, 1, 1, w - 2, h - 2, 10, tone_of(ButtonTone::Green));
    label(cr, "SPEED", w / 2, 16, 12, w - 18, pal::kCream);
    double total = speed * 10.0, x0 = w / 2 - total / 2 + 1;
    for (int i = 0; i < 3; ++i) {
        double x = w / 2 - 15 + i * 10 + 1;
        if (i < speed) x = x0 + i * 10;
        chevron(cr, x, 35, 6.5);
        if (i < speed) {
            cairo_set_source_rgba(cr, 0.05, 0.05, 0, 0.6);
            cairo_set_line_width(cr, 4.5);
            cairo_stroke_preserve(cr);
            set(cr, {1.0, 0.86, 0.35});
            cairo_set_line_width(cr, 2.6);
            cairo_stroke(cr);
        } else {
            cairo_new_path(cr);
        }
    }
}

void paint_play(cairo_t* cr, int frame) {
    const double w = 260, h = 84;
    double pulse = 0.5 - 0.5 * std::cos(2 * M_PI * frame / 6.0);  // 0 at frame 0, 1 at frame 3
    for (int i = 6; i >= 1; --i) {
        rrect(cr, 8 - i, 8 - i, w - 16 + 2 * i, h - 16 + 2 * i, 16 + i);
        cairo_set_source_rgba(cr, 1, 0.80, 0.30, (0.03 + 0.12 * pulse));
        cairo_fill(cr);
    }
    button_body(cr, 8, 8, w - 16, h - 16, 16, tone_of(ButtonTone::Red), 3.5);
    TextStyle st{Face::Serif, 40, pal::kCream};
    st.gold = true;
    st.outline = 1.6;
    st.outline_color = {0.22, 0.01, 0.03};
    st.shadow = 2;
    text_centered(cr, "PLAY", w / 2, h / 2 - 1, st);
    glint(cr, 40 + 30 * frame, 16, 5 + 5 * pulse, 0.5 + 0.5 * pulse);
    glint(cr, w - 30, h - 20, 4 + 4 * (1 - pulse), 0.4 + 0.5 * (1 - pulse));
}

void paint_go(cairo_t* cr, int frame) {
    const double w = 220, h = 70;
    button_body(cr, 3, 3, w - 6, h - 6, 14, tone_of(ButtonTone::Green), 3);
    // A slow diagonal shimmer crossing the face.
    cairo_save(cr);
    rrect(cr, 7, 7, w - 14, h - 16, 11);
    cairo_clip(cr);
    double sx = -20 + frame * 75.0;
    cairo_move_to(cr, sx, h);
    cairo_line_to(cr, sx + 30, 0);
    cairo_line_to(cr, sx + 52, 0);
    cairo_line_to(cr, sx + 22, h);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 0.85, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    TextStyle st{Face::Serif, 26, pal::kCream};
    st.gold = true;
    st.outline = 1.4;
    st.outline_color = {0.02, 0.12, 0.05};
    st.shadow = 1.5;
    text_centered(cr, "PLAY KENO", w / 2, h / 2 - 1, st);
    glint(cr, sx + 30, 12, 6, 0.9);
}

void paint_bonus_flash(cairo_t* cr, int frame) {
    // A lit sign, not a control: glowing letters on the strip itself, with no
    // plate, rim or gloss that would make it look like something to press.
    const double w = 180, h = 60;
    const double level[6] = {1.0, 0.8, 0.45, 0.2, 0.45, 0.8};
    const double k = level[frame % 6];
    const std::string text = "BET MAX!";
    const double size = 25;
    cairo_save(cr);
    select_font(cr, Face::Sans, size);
    cairo_text_extents_t e, cap;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_text_extents(cr, "H", &cap);
    // Leaning forward, like hand-bent neon.
    cairo_matrix_t lean;
    cairo_matrix_init(&lean, 1, 0, -0.2, 1, 0.2 * h / 2, 0);
    cairo_transform(cr, &lean);
    const double tx = w / 2 - e.width / 2 - e.x_bearing, ty = h / 2 - 2 + cap.height / 2;
    auto letters = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, tx, ty);
        cairo_text_path(cr, text.c_str());
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The glow follows the letters' own shape.
    const double widths[3] = {11, 7, 4};
    const double alphas[3] = {0.14, 0.22, 0.40};
    for (int i = 0; i < 3; ++i) {
        letters();
        cairo_set_source_rgba(cr, 1, 0.45, 0.12, alphas[i] * (0.35 + 0.65 * k));
        cairo_set_line_width(cr, widths[i]);
        cairo_stroke(cr);
    }
    letters();
    set(cr, {0.22, 0.01, 0.03});
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    set(cr, mix({0.98, 0.66, 0.22}, {1.0, 0.98, 0.86}, k));
    cairo_fill(cr);
    cairo_restore(cr);
    // A chasing line of lights under the words, open at both ends.
    for (int i = 0; i < 13; ++i) {
        const double t = i / 12.0;
        const double x = 26 + t * (w - 52), y = h - 9 + 3 * std::sin(M_PI * t) * -1;
        const bool lit = (i + frame) % 3 == 0;
        if (lit) {
            cairo_arc(cr, x, y, 3.2, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.35);
            cairo_fill(cr);
        }
        cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
        set(cr, lit ? Rgb{1, 0.97, 0.75} : Rgb{0.60, 0.36, 0.14});
        cairo_fill(cr);
    }
    glint(cr, 14, h / 2 - 8, 4 + 5 * k, 0.3 + 0.7 * k);
    glint(cr, w - 12, h / 2 + 4, 4 + 5 * (1 - k), 0.3 + 0.7 * (1 - k));
}

void paint_bonus_text(cairo_t* cr, int frame) {
    const double w = 180, h = 48;
    rrect(cr, 2, 2, w - 4, h - 4, 8);
    fill_vgrad(cr, 2, h - 2, {0.20, 0.03, 0.07}, {0.07, 0.01, 0.03});
    rrect(cr, 2.5, 2.5, w - 5, h - 5, 8);
    stroke_gold(cr, 2, h - 2, 1.6);
    // Marquee lights chasing clockwise around the border.
    std::vector<std::pair<double, double>> bulbs;
    for (int i = 0; i < 17; ++i) bulbs.push_back({10 + i * 10.0, 7});
    for (int i = 1; i < 3; ++i) bulbs.push_back({w - 7, 7 + i * 11.3});
    for (int i = 16; i >= 0; --i) bulbs.push_back({10 + i * 10.0, h - 7});
    for (int i = 2; i >= 1; --i) bulbs.push_back({7, 7 + i * 11.3});
    for (std::size_t i = 0; i < bulbs.size(); ++i) {
        int phase = static_cast<int>((i + 10 * 10 - frame) % 5);
        auto [x, y] = bulbs[i];
        if (phase == 0) {
            cairo_arc(cr, x, y, 3.2, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 0.9, 0.4, 0.35);
            cairo_fill(cr);
        }
        cairo_arc(cr, x, y, 1.7, 0, 2 * M_PI);
        Rgb c = phase == 0 ? Rgb{1, 1, 0.8} : phase == 1 ? Rgb{0.95, 0.70, 0.30} : Rgb{0.45, 0.28, 0.12};
        set(cr, c);
        cairo_fill(cr);
    }
    TextStyle st{Face::Serif, 15, pal::kGold};
    st.gold = true;
    st.outline = 1;
    st.outline_color = {0.15, 0.0, 0.02};
    text_centered(cr, "ARDESSA KENO", w / 2, h / 2, st);
    glint(cr, 22 + frame * 15.0, h / 2 - 6 + (frame % 2) * 8, 5, 0.85);
}

void paint_crown(cairo_t* cr) {
    // Marks the end of a draw, whatever it paid: a calm plaque over the logo,
    // with nothing of a prize about it (no crown, no jewels, no rays).
    const double w = 300, cx = w / 2;
    rrect(cr, 19, 15, 264, 72, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    rrect(cr, 18, 12, 264, 72, 14);
    fill_vgrad(cr, 12, 84, {0.24, 0.03, 0.07}, {0.11, 0.01, 0.03});
    gold_frame(cr, 18, 12, 264, 72, 14, 2);
    TextStyle st{Face::Serif, 30, pal::kGold};
    st.gold = true;
    st.outline = 1.1;
    st.outline_color = {0.2, 0.0, 0.02};
    st.shadow = 1.5;
    text_centered(cr, "ARDESSA", cx, 37, st);
    // A quiet band with the words, between two resting balls.
    rrect(cr, 58, 56, 184, 20, 10);
    fill_vgrad(cr, 56, 76, {0.07, 0.01, 0.02}, {0.03, 0.0, 0.01});
    rrect(cr, 58.5, 56.5, 183, 19, 9.5);
    set(cr, pal::kGold, 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextStyle words{Face::Sans, 11, {0.93, 0.88, 0.78}};
    text_centered(cr, "D R A W   C O M P L E T E", cx, 66, words);
    for (int s = -1; s <= 1; s += 2) {
        const double bx = cx + s * 108, by = 66;
        cairo_arc(cr, bx, by, 7, 0, 2 * M_PI);
        fill_radial(cr, bx - 2.5, by - 2.5, 10, {0.98, 0.96, 0.90}, {0.55, 0.52, 0.48});
        cairo_arc(cr, bx, by, 7, 0, 2 * M_PI);
        set(cr, pal::kGoldDark, 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void paint_saucer(cairo_t* cr, int frame) {
    const double w = 300;
    // A night-sky plaque, so the logo beneath does not show through.
    rrect(cr, 19, 15, 264, 72, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    rrect(cr, 18, 12, 264, 72, 14);
    fill_vgrad(cr, 12, 84, {0.10, 0.06, 0.25}, {0.03, 0.02, 0.08});
    gold_frame(cr, 18, 12, 264, 72, 14, 2.5);
    cairo_save(cr);
    rrect(cr, 21, 15, 258, 66, 12);
    cairo_clip(cr);
    const double bob = 3 * std::sin(2 * M_PI * frame / 8.0);
    const double cx = w / 2, cy = 54 + bob;
    // A soft beam underneath that breathes with the lights.
    cairo_move_to(cr, cx - 18, cy + 10);
    cairo_line_to(cr, cx + 18, cy + 10);
    cairo_line_to(cr, cx + 40, 88);
    cairo_line_to(cr, cx - 40, 88);
    cairo_close_path(cr);
    cairo_pattern_t* beam = cairo_pattern_create_linear(0, cy + 10, 0, 88);
    double ba = 0.18 + 0.10 * std::sin(2 * M_PI * frame / 4.0);
    cairo_pattern_add_color_stop_rgba(beam, 0, 0.6, 1.0, 0.7, ba);
    cairo_pattern_add_color_stop_rgba(beam, 1, 0.6, 1.0, 0.7, 0);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    // Glass dome with a friendly pilot.
    const double dy = cy - 12;  // the dome's base line
    cairo_arc(cr, cx, dy, 20, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fill_radial(cr, cx - 6, dy - 14, 30, {0.75, 0.95, 1.0}, {0.15, 0.35, 0.50}, 0.85);
    cairo_save(cr);
    cairo_arc(cr, cx, dy, 20, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_arc(cr, cx, dy - 9, 9, 0, 2 * M_PI);
    fill_radial(cr, cx - 3, dy - 11, 12, {0.60, 0.98, 0.50}, {0.15, 0.55, 0.15});
    cairo_restore(cr);
    cairo_move_to(cr, cx - 4, dy - 16);
    cairo_line_to(cr, cx - 7, dy - 22);
    cairo_move_to(cr, cx + 4, dy - 16);
    cairo_line_to(cr, cx + 7, dy - 22);
    set(cr, {0.15, 0.5, 0.15});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx - 7, dy - 23, 2, 0, 2 * M_PI);
    cairo_arc(cr, cx + 7, dy - 23, 2, 0, 2 * M_PI);
    set(cr, {1.0, 0.85, 0.2});
    cairo_fill(cr);
    bool blink = frame == 5;
    for (int s = -1; s <= 1; s += 2) {
        if (blink) {
            cairo_move_to(cr, cx + s * 3.5 - 2, dy - 11);
            cairo_line_to(cr, cx + s * 3.5 + 2, dy - 11);
            set(cr, {0.05, 0.15, 0.05});
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, cx + s * 3.5, dy - 11, 2.3, 0, 2 * M_PI);
            set(cr, pal::kWhite);
            cairo_fill(cr);
            cairo_arc(cr, cx + s * 3.5 + 0.5, dy - 10.6, 1.1, 0, 2 * M_PI);
            set(cr, {0.05, 0.1, 0.05});
            cairo_fill(cr);
        }
    }
    cairo_arc(cr, cx, dy - 8, 3, 0.3, M_PI - 0.3);
    set(cr, {0.05, 0.15, 0.05});
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_arc(cr, cx, dy, 16, M_PI * 1.15, M_PI * 1.4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Hull.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.25);
    cairo_arc(cr, 0, 0, 58, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* hull = cairo_pattern_create_linear(0, cy - 15, 0, cy + 15);
    cairo_pattern_add_color_stop_rgb(hull, 0, 0.92, 0.94, 0.96);
    cairo_pattern_add_color_stop_rgb(hull, 0.5, 0.55, 0.60, 0.68);
    cairo_pattern_add_color_stop_rgb(hull, 1, 0.22, 0.25, 0.32);
    cairo_set_source(cr, hull);
    cairo_fill(cr);
    cairo_pattern_destroy(hull);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 1);
    cairo_scale(cr, 1, 0.25);
    cairo_arc(cr, 0, 0, 58, 0.05, M_PI - 0.05);
    cairo_restore(cr);
    stroke_gold(cr, cy, cy + 16, 2);
    // Chasing rim lights.
    const Rgb lights[4] = {{1, 0.3, 0.3}, {1, 0.9, 0.3}, {0.4, 1, 0.5}, {0.4, 0.8, 1}};
    for (int i = 0; i < 9; ++i) {
        double a = M_PI * (0.12 + 0.76 * i / 8.0);
        double lx = cx - 48 * std::cos(a), ly = cy + 2 + 10 * std::sin(a);
        bool lit = (i + frame) % 3 == 0;
        Rgb c = lights[(i + frame) % 4];
        if (lit) {
            cairo_arc(cr, lx, ly, 4.5, 0, 2 * M_PI);
            set(cr, c, 0.35);
            cairo_fill(cr);
        }
        cairo_arc(cr, lx, ly, 2.3, 0, 2 * M_PI);
        set(cr, lit ? shade(c, 1.5) : shade(c, 0.5));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Twinkles around it.
    Rng rng(0x5A0C3Eu);
    for (int i = 0; i < 9; ++i) {
        double sx = rng.range(30, w - 30), sy = rng.range(22, 76);
        if (std::fabs(sx - cx) < 72) sx = sx < cx ? sx - 60 : sx + 60;
        double tw = 0.5 + 0.5 * std::sin(2 * M_PI * (frame / 8.0 + i * 0.37));
        glint(cr, sx, sy, 2 + 2.5 * tw, 0.3 + 0.6 * tw);
    }
}

void paint_dialog(cairo_t* cr, double w, double h, double calm_top, double rule_y) {
    rrect(cr, 3, 5, w - 4, h - 5, 20);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    rrect(cr, 0, 0, w - 3, h - 4, 20);
    fill_vgrad(cr, 0, h, {0.50, 0.05, 0.10}, {0.22, 0.01, 0.05});
    gold_frame(cr, 4, 4, w - 11, h - 12, 17, 3);
    // Parchment where the game writes its dark text.
    rrect(cr, 14, 14, w - 31, h - 32, 10);
    fill_radial(cr, w / 2, h * 0.4, w * 0.7, {1.0, 0.97, 0.88}, {0.90, 0.80, 0.62});
    rrect(cr, 14, 14, w - 31, h - 32, 10);
    set(cr, pal::kGoldDark, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    rrect(cr, 20, 20, w - 43, h - 44, 7);
    set(cr, pal::kGold, 0.55);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Corner ornaments, kept well above the calm strip for the answer buttons.
    for (int i = 0; i < 4; ++i) {
        double x = (i % 2) ? w - 37 : 34, y = (i < 2) ? 34 : std::min(h - 38, calm_top - 8);
        star_path(cr, x, y, 7, 2.5, 4);
        set(cr, pal::kGold, 0.85);
        cairo_fill(cr);
    }
    // A thin flourish between the heading and the body the game writes.
    cairo_move_to(cr, w / 2 - 90, rule_y);
    cairo_curve_to(cr, w / 2 - 30, rule_y + 5, w / 2 + 30, rule_y + 5, w / 2 + 90, rule_y);
    set(cr, pal::kGoldDark, 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    glint(cr, w - 30, 12, 7, 0.9);
    glint(cr, 26, h - 18, 5, 0.7);
}

void paint_icon(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / 64.0, size / 64.0);
    cairo_arc(cr, 32, 33, 30, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
    fill_radial(cr, 24, 22, 40, {0.98, 0.35, 0.30}, {0.32, 0.02, 0.05});
    cairo_arc(cr, 32, 32, 28.5, 0, 2 * M_PI);
    stroke_gold(cr, 2, 62, 3);
    cairo_arc(cr, 32, 32, 19.5, 0, 2 * M_PI);
    fill_radial(cr, 28, 28, 22, pal::kWhite, {0.90, 0.86, 0.78});
    cairo_arc(cr, 32, 32, 19.5, 0, 2 * M_PI);
    set(cr, pal::kGoldDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    TextStyle st{Face::Serif, 29, {0.60, 0.03, 0.07}};
    text_centered(cr, "A", 32, 32.5, st);
    cairo_pattern_t* p = cairo_pattern_create_radial(20, 16, 0, 20, 16, 8);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 20, 16, 8, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void paint_maskable_icon(cairo_t* cr, double size) {
    // The ground fills the square, so any shape a launcher cuts shows no
    // edge; the emblem keeps to the middle, which every shape keeps.
    cairo_rectangle(cr, 0, 0, size, size);
    fill_radial(cr, size * 0.4, size * 0.35, size * 0.8, {0.36, 0.04, 0.08}, {0.07, 0.01, 0.03});
    constexpr double kEmblem = 0.72;
    cairo_save(cr);
    cairo_translate(cr, size * (1 - kEmblem) / 2, size * (1 - kEmblem) / 2);
    paint_icon(cr, size * kEmblem);
    cairo_restore(cr);
}

}  // namespace forge
