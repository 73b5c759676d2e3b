#include "screens/stats/controller_stats.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/log.hpp"
#include "platform/runtime/access.hpp"
#include "play/grant.hpp"
#include "screens/number_text.hpp"
#include "screens/palette.hpp"
#include "screens/stats/message_box.hpp"
#include "state/money.hpp"
#include "state/save_file.hpp"

namespace ardessa {
namespace {

// A count as a share can use it: an edited file may hold negative or absurd
// counts, which count as none.
double count_of(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// count / divisor as a percentage, only when both are above 0, and held to
// 0..100 so a damaged record never reads "inf", "nan" or a negative share.
std::string share_text(double count, double divisor) {
    if (!(count > 0) || !(divisor > 0)) return "0%";
    double percent = count / divisor * 100.0;
    if (!std::isfinite(percent)) percent = 0;
    percent = std::clamp(percent, 0.0, 100.0);
    return percent_text(percent) + "%";
}

std::string dollars(double v) { return "$" + money_text(v); }

// A share as a listener hears it: "40 percent", or that there is nothing
// yet to take a share of.
std::string share_said(double count, double divisor, const char* none) {
    if (!(divisor > 0)) return none;
    std::string text = share_text(count, divisor);
    text.pop_back();  // the "%"
    return text + " percent";
}

std::string dollars_said(double v) { return spoken_text(dollars(v)); }

constexpr double kLabelX = 40;
constexpr double kValueX = 220;
constexpr double kRightValueX = 708;
constexpr double kRightLabelX = 920;
constexpr double kTopRows[] = {160, 185, 210, 235};
constexpr double kSpotTop = 275;
constexpr double kRowStep = 25;
constexpr double kRowHeight = 22;

// Ten-spot games by outcome, in the right column's rows: 1 to 3 hits have
// no row of their own and count only in NO WIN, with 0 hits.
struct TenSpotRow {
    const char* label;  // on the canvas
    const char* said;   // to a listener
    double count;
};
std::array<TenSpotRow, 9> ten_spot_rows(const GameState& s) {
    const double tens = count_of(s.ball10games);
    double decided = 0;
    for (double h : {s.ball10h4, s.ball10h5, s.ball10h6, s.ball10h7, s.ball10h8, s.ball10h9, s.ball10h10})
        decided += count_of(h);
    return {{
        {":MARK 10 NO WIN", "no win, 0 to 3 hits", tens - decided},
        {":MARK 10 HIT 0", "0 hits", count_of(s.ball10h0)},
        {":M10 H4 ALMOST", "4 hits, one short of a win", count_of(s.ball10h4)},
        {":MARK 10 HIT 5", "5 hits", count_of(s.ball10h5)},
        {":MARK 10 HIT 6", "6 hits", count_of(s.ball10h6)},
        {":MARK 10 HIT 7", "7 hits", count_of(s.ball10h7)},
        {":MARK 10 HIT 8", "8 hits", count_of(s.ball10h8)},
        {":MARK 10 HIT 9", "9 hits", count_of(s.ball10h9)},
        {":MARK 10 HIT 10", "10 hits", count_of(s.ball10h10)},
    }};
}

double spot_result(const GameState& s, int spots) {
    const double results[] = {s.ball2, s.ball3, s.ball4, s.ball5, s.ball6, s.ball7, s.ball8, s.ball9, s.ball10};
    return results[spots - 2];
}

}  // namespace

void ControllerStats::on_create() {
    GameState& s = state();
    switch (give_starting_grant(s, services().storage.loaded())) {
        case Grant::NotDue:
            return;
        case Grant::Withheld:
            // This may well be a returning player, who must not be granted
            // twice. START tops money up anyway.
            log_error("save file unreadable: no starting grant on this launch");
            return;
        case Grant::Given:
            SaveFile(services().storage).write(s, {SaveKey::credit, SaveKey::firstlaunch});
            room().create<MessageBox>(480, 340);
            return;
    }
}

void ControllerStats::on_draw(DrawList& draw) {
    const GameState& s = state();
    draw.text("STATISTICS", 480, 40, Font::Title, Align::Center, palette::kHeading);
    draw.text("CURRENT CREDIT", 785, 150, Font::Body, Align::Center, palette::kLabel);
    draw.text(dollars(s.credit), 785, 176, Font::Title, Align::Center, palette::kMeter);

    const double games = count_of(s.wins) + count_of(s.losses);
    const std::string top_values[] = {
        dollars(s.overall),
        share_text(count_of(s.wins), games),
        dollars(s.bestwin),
        share_text(count_of(s.zerohits), games),
    };
    const char* top_labels[] = {"WIN/LOSS:", "WIN PERCENT:", "BEST JACKPOT:", "ZERO HITS:"};
    for (int i = 0; i < 4; ++i) {
        draw.text(top_labels[i], kLabelX, kTopRows[i], Font::Body, Align::Left, palette::kLabel);
        draw.text(top_values[i], kValueX, kTopRows[i], Font::Body, Align::Left, palette::kBody);
    }

    for (int i = 0; i < 9; ++i) {
        const double y = kSpotTop + kRowStep * i;
        draw.text(std::to_string(i + 2) + " SPOT W/L: ", kLabelX, y, Font::Body, Align::Left, palette::kLabel);
        draw.text(dollars(spot_result(s, i + 2)), kValueX, y, Font::Body, Align::Left, palette::kBody);
    }

    const double tens = count_of(s.ball10games);
    const auto rows = ten_spot_rows(s);
    for (int i = 0; i < 9; ++i) {
        const double y = kSpotTop + kRowStep * i;
        draw.text(share_text(rows[i].count, tens), kRightValueX, y, Font::Body, Align::Right, palette::kBody);
        draw.text(rows[i].label, kRightLabelX, y, Font::Body, Align::Right, palette::kLabel);
    }
}

void ControllerStats::describe(AccessSheet& sheet) const {
    const GameState& s = state();
    const auto row_box = [](double x1, double y, double x2) { return Box{x1, y, x2, y + kRowHeight}; };
    sheet.text("STATISTICS", text_box("STATISTICS", 480, 40, Align::Center));
    // The credit first: what a player most wants to know.
    sheet.text("Current credit " + dollars_said(s.credit), {700, 150, 870, 200}, "ALL GAMES");

    const double games = count_of(s.wins) + count_of(s.losses);
    const char* no_games = "no games yet";
    const std::string overall[] = {
        "Net win or loss, all games: " + dollars_said(s.overall),
        "Games won: " + share_said(count_of(s.wins), games, no_games),
        "Best win: " + dollars_said(s.bestwin),
        "Games with no hit: " + share_said(count_of(s.zerohits), games, no_games),
    };
    for (int i = 0; i < 4; ++i) sheet.text(overall[i], row_box(kLabelX, kTopRows[i], kValueX + 120), "ALL GAMES");
    for (int i = 0; i < 9; ++i)
        sheet.text(std::to_string(i + 2) + "-spot games, net: " + dollars_said(spot_result(s, i + 2)),
                   row_box(kLabelX, kSpotTop + kRowStep * i, kValueX + 120), "BY SPOTS MARKED");

    const double tens = count_of(s.ball10games);
    if (!(tens > 0)) {
        sheet.text("Ten-spot games: none played yet", row_box(kRightValueX - 60, kSpotTop, kRightLabelX));
        return;
    }
    const auto rows = ten_spot_rows(s);
    for (int i = 0; i < 9; ++i)
        sheet.text("Ten-spot games with " + std::string(rows[i].said) + ": " + share_said(rows[i].count, tens, ""),
                   row_box(kRightValueX - 60, kSpotTop + kRowStep * i, kRightLabelX), "TEN-SPOT GAMES");
}

}  // namespace ardessa
