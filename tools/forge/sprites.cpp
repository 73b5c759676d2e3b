#include "sprites.hpp"

#include <cairo.h>

#include <string>

#include "art.hpp"
#include "paint.hpp"

namespace forge {
namespace {

bool starts_with_number(const std::string& name, const std::string& prefix, int& number) {
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return false;
    number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        number = number * 10 + (name[i] - '0');
    }
    return true;
}

std::string denomination_label(int cents) { return cents == 100 ? "$1" : std::to_string(cents) + "\u00A2"; }

struct Frame {
    bool grey = false;   // turn the frame grey afterwards: the disabled look
    bool slash = false;  // then draw the "off" slash of a switch
};

// Draws one frame; returns false for a sprite it does not know.
bool paint_frame(cairo_t* cr, const ardessa::SpriteInfo& s, int f, Frame& out) {
    const std::string& n = s.name;
    const double w = s.width, h = s.height;
    int number = 0;
    if (starts_with_number(n, "Normal", number)) {
        paint_tile(cr, number, f);
    } else if (starts_with_number(n, "Bs", number)) {
        paint_ball(cr, number, f);
    } else if (starts_with_number(n, "CardMark", number)) {
        paint_card_mark(cr, number, f);
    } else if (starts_with_number(n, "CardDot", number)) {
        paint_card_dot(cr, number, f);
    } else if (starts_with_number(n, "CardTab", number)) {
        paint_card_tab(cr, number, f, w, h);
        out.grey = f == 1;
    } else if (starts_with_number(n, "De", number)) {
        paint_choice(cr, w, h, denomination_label(number), f == 1);
    } else if (starts_with_number(n, "OddsSpots", number)) {
        paint_choice(cr, w, h, std::to_string(number), f == 1);
    } else if (n == "BgTitle") {
        paint_bg_title(cr);
    } else if (n == "BgStats") {
        paint_bg_stats(cr);
    } else if (n == "BgHelp") {
        paint_bg_help(cr);
    } else if (n == "BgGame") {
        paint_bg_game(cr);
    } else if (n == "BgRecall") {
        paint_bg_recall(cr);
    } else if (n == "BgOdds") {
        paint_bg_odds(cr);
    } else if (n == "BgMulti") {
        paint_bg_multi(cr);
    } else if (n == "BgNumbers") {
        paint_bg_numbers(cr);
    } else if (n == "Play") {
        paint_play(cr, f);
    } else if (n == "Go") {
        paint_go(cr, f);
    } else if (n == "Info") {
        paint_round_icon_button(cr, w, 1, false);
    } else if (n == "HomeButton") {
        paint_round_icon_button(cr, w, 0, false);
    } else if (n == "Music" || n == "Sound") {
        paint_round_icon_button(cr, w, n == "Music" ? 2 : 3, f == 1);
        out.grey = out.slash = f == 1;
    } else if (n == "Website") {
        paint_button(cr, w, h, "MORE GAMES", ButtonTone::Red, 18);
    } else if (n == "RecallButton") {
        paint_button(cr, w, h, "GAME RECALL", ButtonTone::Gold, 19);
    } else if (n == "OddsButton") {
        paint_button(cr, w, h, "THE ODDS", ButtonTone::Gold, 19);
    } else if (n == "MultiCardButton") {
        paint_button(cr, w, h, "FOUR CARDS", ButtonTone::Green, 19);
    } else if (n == "MultiCardBack") {
        paint_button(cr, w, h, "BACK", ButtonTone::Red, 19);
    } else if (n == "PickAllButton" || n == "CopyAllButton" || n == "EraseAllButton") {
        const char* label = n == "PickAllButton" ? "PICK ALL" : n == "CopyAllButton" ? "COPY ALL" : "ERASE ALL";
        paint_small_button(cr, w, h, label, ButtonTone::Red, 12);
        out.grey = f == 1;
    } else if (n == "NumbersButton") {
        paint_button(cr, w, h, "NUMBERS DRAWN", ButtonTone::Gold, 17);
    } else if (n == "RecallBack") {
        paint_button(cr, w, h, "BACK", ButtonTone::Red, 20);
    } else if (n == "RecallPrevious" || n == "RecallNext") {
        paint_button(cr, w, h, n == "RecallNext" ? "NEWER  >" : "<  OLDER", ButtonTone::Dark, 18);
        out.grey = f == 1;
    } else if (n == "Return") {
        paint_button(cr, w, h, "BACK", ButtonTone::Red, 22);
    } else if (n == "BetOne") {
        paint_button(cr, w, h, "BET\nONE", ButtonTone::Red, 16);
        out.grey = f == 1;
    } else if (n == "BetMax") {
        paint_button(cr, w, h, "BET\nMAX", ButtonTone::Red, 16);
        out.grey = f == 1;
    } else if (n == "StartRoll") {
        paint_button(cr, w, h, "START", ButtonTone::Green, 24);
        out.grey = f == 1;
    } else if (n == "QuickPick") {
        paint_button(cr, w, h, "QUICK\nPICK", ButtonTone::Red, 16);
        out.grey = f == 1;
    } else if (n == "Erase") {
        paint_button(cr, w, h, "ERASE", ButtonTone::Red, 17);
        out.grey = f == 1;
    } else if (n == "SpeedPick") {
        paint_speed(cr, f + 1);
    } else if (n == "OpenButtonLong") {
        paint_button(cr, w, h, "CREDITS / CASH", ButtonTone::Dark, 15);
    } else if (n == "AutoPlay") {
        paint_button(cr, w, h, f == 2 ? "" : "AUTO", f == 2 ? ButtonTone::Gold : ButtonTone::Dark, 17);
        out.grey = f == 1;
    } else if (n.starts_with("Auto")) {
        paint_button(cr, w, h, n.substr(4) + " GAMES", ButtonTone::Gold, 14);
    } else if (n == "YesButton" || n == "NoButton") {
        paint_button(cr, w, h, "", ButtonTone::Gold, 0);
    } else if (n == "BonusFlash") {
        paint_bonus_flash(cr, f);
    } else if (n == "BonusText") {
        paint_bonus_text(cr, f);
    } else if (n == "Wheel") {
        paint_wheel(cr, f);
    } else if (n == "FalseTop") {
        paint_false_top(cr);
    } else if (n == "Machine") {
        paint_machine(cr, f);
    } else if (n == "Crown") {
        paint_crown(cr);
    } else if (n == "sAlien") {
        paint_saucer(cr, f);
    } else if (n == "HitGlow") {
        paint_hit_glow(cr, f);
    } else if (n == "TileShade") {
        paint_tile_shade(cr, f);
    } else if (n == "HitBurst") {
        paint_hit_burst(cr, f);
    } else if (n == "PaidRowShine" || n == "CardShine") {
        paint_paid_row_shine(cr, f, w, h);
    } else if (n == "WinRays") {
        paint_win_rays(cr, f);
    } else if (n == "WinBanner") {
        paint_win_banner(cr, f);
    } else if (n == "WinCoin") {
        paint_win_coin(cr, f);
    } else if (n == "WinSpark") {
        paint_win_spark(cr, f);
    } else if (n == "WinBeam") {
        paint_win_beam(cr);
    } else if (n == "MessageBox") {
        // Heading 90 above the centre, body 40 above it.
        paint_dialog(cr, w, h, h, h / 2 - 66);
    } else if (n == "MessageBox2") {
        // The answer buttons sit 103..147 below the centre: keep that strip plain.
        paint_dialog(cr, w, h, h / 2 + 100, h / 2 - 124);
    } else {
        return false;
    }
    return true;
}

void set_font_options(cairo_t* cr) {
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

bool write_png(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
    cairo_status_t st = cairo_surface_write_to_png(surface, file.string().c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file.string() + ": " + cairo_status_to_string(st);
        return false;
    }
    return true;
}

}  // namespace

bool forge_sprite(const ardessa::SpriteInfo& s, const std::filesystem::path& file, std::string& error) {
    const int scale = ardessa::kAssetScale;
    const int fw = s.width * scale, fh = s.height * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw * s.frames, fh);
    cairo_t* cr = cairo_create(surface);
    set_font_options(cr);
    bool ok = true;
    for (int f = 0; f < s.frames && ok; ++f) {
        cairo_save(cr);
        cairo_translate(cr, f * fw, 0);
        cairo_rectangle(cr, 0, 0, fw, fh);
        cairo_clip(cr);
        cairo_scale(cr, scale, scale);
        Frame look;
        ok = paint_frame(cr, s, f, look);
        cairo_restore(cr);
        if (!ok) {
            error = "no painter for sprite " + s.name;
            break;
        }
        if (look.grey) grey_out(surface, f * fw, 0, fw, fh);
        if (look.slash) {
            cairo_save(cr);
            cairo_translate(cr, f * fw, 0);
            cairo_scale(cr, scale, scale);
            paint_off_slash(cr, s.width);
            cairo_restore(cr);
        }
    }
    if (ok && cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        error = s.name + ": " + cairo_status_to_string(cairo_status(cr));
        ok = false;
    }
    cairo_destroy(cr);
    if (ok) ok = write_png(surface, file, error);
    cairo_surface_destroy(surface);
    return ok;
}

bool forge_icon(int size, const std::filesystem::path& file, std::string& error, bool maskable) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    set_font_options(cr);
    if (maskable) {
        paint_maskable_icon(cr, size);
    } else {
        paint_icon(cr, size);
    }
    cairo_destroy(cr);
    bool ok = write_png(surface, file, error);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace forge
