// The painters of the game's images. Each draws one frame in logical pixels
// (0..w, 0..h); the caller scales to the asset scale and places the frame.
#pragma once

#include <cairo.h>

#include <string>

namespace forge {

// Board and tube.
void paint_tile(cairo_t* cr, int number, int frame);
void paint_wheel(cairo_t* cr, int frame);
void paint_ball(cairo_t* cr, int number, int frame);
void paint_machine(cairo_t* cr, int frame);
void paint_false_top(cairo_t* cr);

// The cards of multi-card keno, by look (1 to 20): the marker over a marked
// tile (marked, hit), the mark on a small card (marked, hit), and the small
// card (usable, not usable, on the board; its size `w` x `h`).
void paint_card_mark(cairo_t* cr, int look, int frame);
void paint_card_dot(cairo_t* cr, int look, int frame);
void paint_card_tab(cairo_t* cr, int look, int frame, double w, double h);

// Buttons and decorations. `w`/`h` are the sprite's logical size.
enum class ButtonTone { Red, Green, Gold, Dark };
void paint_button(cairo_t* cr, double w, double h, const std::string& label, ButtonTone tone, double label_size);
// The same for a low button, its label given nearly the whole width.
void paint_small_button(cairo_t* cr, double w, double h, const std::string& label, ButtonTone tone, double label_size);
void paint_round_icon_button(cairo_t* cr, double size, int icon, bool off);  // icon: 0 home, 1 info, 2 music, 3 sound
void paint_off_slash(cairo_t* cr, double size);                              // drawn over a greyed switch
// One of a row of choices (a credit value, a count of spots): lit when chosen.
void paint_choice(cairo_t* cr, double w, double h, const std::string& label, bool selected);
void paint_speed(cairo_t* cr, int speed);
void paint_play(cairo_t* cr, int frame);
void paint_go(cairo_t* cr, int frame);
void paint_bonus_flash(cairo_t* cr, int frame);
void paint_bonus_text(cairo_t* cr, int frame);
void paint_crown(cairo_t* cr);
void paint_saucer(cairo_t* cr, int frame);
void paint_dialog(cairo_t* cr, double w, double h, double calm_top, double rule_y);
void paint_icon(cairo_t* cr, double size);
void paint_maskable_icon(cairo_t* cr, double size);

// The celebration of a win and the glow of hit numbers.
void paint_hit_glow(cairo_t* cr, int frame);
void paint_tile_shade(cairo_t* cr, int frame);
void paint_hit_burst(cairo_t* cr, int frame);
void paint_paid_row_shine(cairo_t* cr, int frame, double w, double h);
void paint_win_rays(cairo_t* cr, int frame);
void paint_win_banner(cairo_t* cr, int frame);  // 0: a big win, 1: the jackpot
void paint_win_coin(cairo_t* cr, int frame);
void paint_win_spark(cairo_t* cr, int frame);
void paint_win_beam(cairo_t* cr);

// Screen backgrounds, 960 x 640.
void paint_bg_title(cairo_t* cr);
void paint_bg_stats(cairo_t* cr);
void paint_bg_help(cairo_t* cr);
void paint_bg_game(cairo_t* cr);
void paint_bg_recall(cairo_t* cr);
void paint_bg_odds(cairo_t* cr);
void paint_bg_multi(cairo_t* cr);
void paint_bg_numbers(cairo_t* cr);

}  // namespace forge
