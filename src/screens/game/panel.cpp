/*
 * Turns the game state into the panel twice: draw_panel puts it on the draw list, and
 * describe_panel gives the same content in words for screen readers. Both take the meter, win and
 * prompt strings from shared helpers, start the paying rows at lowest_paying_hits and ask
 * paytable_band which row is reached, so picture and speech agree. The state is only read and
 * nothing is kept between calls. A changed row, position or condition in one of the two needs its
 * counterpart in the other.
 */
#include "screens/game/panel.hpp"

#include <string>

#include "play/paytable.hpp"
#include "screens/number_text.hpp"
#include "screens/palette.hpp"
#include "state/money.hpp"

namespace ardessa {
namespace {

constexpr double kColumnLeft = 15;
constexpr double kColumnRight = 185;
constexpr double kHeadingY = 201;
// A row's text stands at kFirstRowY plus kRowPitch for each row above it. paytable_band has its
// own 232 and 258 for the first row, so moving kFirstRowY means moving those as well.
constexpr double kFirstRowY = 231;
constexpr double kRowPitch = 30;
constexpr double kMarkedY = 482;
constexpr double kHitY = 505;
constexpr double kMeterY = 532;

// What the meter, the win and the prompt say, drawn and read alike.
std::string meter_text(const GameState& s) {
    return s.showcredits == 1 ? "CREDIT  " + whole_text(static_cast<double>(s.credits)) : "CASH  $" + money_text(s.credit);
}

// The paid amount is held in credits, so the dollar form converts it with denom2, while the meter
// reads a separate field for each unit.
std::string win_text(const GameState& s) {
    return s.showcredits == 1 ? "WIN  " + whole_text(static_cast<double>(s.paid))
                              : "WIN  $" + money_text(dollars_of_credits(s.paid, s.denom2));
}

std::string prompt_text(const GameState& s) {
    return s.session == 0 ? "MAKE BET - MARK SPOTS AND TOUCH START" : "CHANGE BET OR TOUCH START";
}

// What the paytable's row for `hits` pays at the bet now.
long long row_win(const GameState& s, int hits) { return pays(s.bet, s.numberspicked, hits); }

}  // namespace

void draw_meter_and_win(DrawList& draw, const GameState& s) {
    // The meter, in credits or in dollars.
    draw.text(meter_text(s), 939, kMeterY, Font::Meter, Align::Right, palette::kMeter);
    // The last win, on the meter's line.
    if (s.paid > 0) draw.text(win_text(s), 13, kMeterY, Font::Meter, Align::Left, palette::kMeter);
}

std::optional<Box> paytable_band(const GameState& s) {
    const int spots = s.numberspicked;
    // With no paying row, lowest becomes spots + 1, and the test below then rejects every value of
    // hit.
    const int lowest = lowest_paying_hits(spots).value_or(spots + 1);
    if (s.hit < lowest || s.hit > spots) return std::nullopt;
    // Rows count from the lowest paying one. If 5 spots paid from 3 hits, 4 hits would give r = 1
    // and a band from y 262 to 288, behind the row text at 261.
    const double r = s.hit - lowest;
    return Box{7, 232 + kRowPitch * r, 192, 258 + kRowPitch * r};
}

void draw_prompt(DrawList& draw, const GameState& s, const std::string& prompt, bool draws_off) {
    // The notice is tested before ispicking, so it takes the prompt's place whatever the draw
    // state; the prompt itself disappears while ispicking is not 0.
    if (draws_off) {
        draw.rect(292, 298, 934, 326, palette::kBand);
        draw.text(kDrawsOffText, 620, 301, Font::Body, Align::Center, palette::kPaytable);
    } else if (s.ispicking == 0) {
        draw.text(prompt, 620, 301, Font::Body, Align::Center, palette::kPrompt);
    }
}

void draw_panel(DrawList& draw, const GameState& s, bool draws_off) {
    const int spots = s.numberspicked;
    // The rows listed for the spots marked: every paying count of hits, smallest first.
    const int lowest = lowest_paying_hits(spots).value_or(spots + 1);

    // 1. The band behind the row the hits reach, under its yellow texts.
    if (const auto band = paytable_band(s)) draw.rect(band->x1, band->y1, band->x2, band->y2, palette::kBand);

    // 2. Counter labels.
    draw.text("MARKED", kColumnLeft, kMarkedY, Font::Body, Align::Left, palette::kLabel);
    draw.text("HIT", kColumnLeft, kHitY, Font::Body, Align::Left, palette::kLabel);

    // 3. Denomination.
    draw.text(denomination_text(s.denom), 103, 435, Font::Title, Align::Center, palette::kHeading);

    // 4. Bet.
    draw.text("BET " + whole_text(s.bet), 420, 548, Font::Body, Align::Center, palette::kLabel);

    // 5 and 6. Meter and the last win.
    draw_meter_and_win(draw, s);

    // 7. Counter values.
    draw.text(whole_text(spots), kColumnRight, kMarkedY, Font::Body, Align::Right, palette::kLabel);
    draw.text(whole_text(s.hit), kColumnRight, kHitY, Font::Body, Align::Right, palette::kLabel);

    // 8. The prompt, while no draw runs.
    draw_prompt(draw, s, prompt_text(s), draws_off);

    // 9. The paytable for the spots marked, from the table settlement pays from.
    draw.text("HITS", kColumnLeft, kHeadingY, Font::Body, Align::Left, palette::kPaytable);
    draw.text("WIN", kColumnRight, kHeadingY, Font::Body, Align::Right, palette::kPaytable);
    // If 5 spots paid from 3 hits, the rows would stand at y 231, 261 and 291. With lowest at
    // spots + 1 the loop does not run and only the two headings remain.
    for (int h = lowest; h <= spots; ++h) {
        const double y = kFirstRowY + kRowPitch * (h - lowest);
        draw.text(whole_text(h), kColumnLeft, y, Font::Body, Align::Left, palette::kPaytable);
        draw.text(whole_text(static_cast<double>(row_win(s, h))), kColumnRight, y, Font::Body, Align::Right,
                  palette::kPaytable);
    }
}

void describe_panel(AccessSheet& sheet, const GameState& s, bool draws_off) {
    const int spots = s.numberspicked;
    const int lowest = lowest_paying_hits(spots).value_or(spots + 1);
    const std::string table = "PAYTABLE";
    // The same comparison that leaves the loop below without rows picks the hint as the heading,
    // so a listener learns why no rows follow.
    sheet.text(lowest <= spots ? "PAYTABLE for " + whole_text(spots) + " spots" : "PAYTABLE: mark 2 to 10 spots",
               {kColumnLeft, kHeadingY, kColumnRight, kHeadingY + 20}, table);
    const auto band = paytable_band(s);
    for (int h = lowest; h <= spots; ++h) {
        const double y = kFirstRowY + kRowPitch * (h - lowest);
        std::string row = whole_text(h) + " HITS WIN " + whole_text(static_cast<double>(row_win(s, h)));
        // Asking for the band as well as comparing the hits ties the spoken mark to the row that
        // is drawn highlighted.
        if (band && s.hit == h) row += ", reached";
        sheet.text(std::move(row), {kColumnLeft, y, kColumnRight, y + 20}, table);
    }
    const std::string meters = "METERS";
    sheet.text(spoken_text(meter_text(s)), {760, kMeterY, 939, kMeterY + 28}, meters);
    sheet.text("BET " + whole_text(s.bet), {380, 548, 460, 568}, meters);
    if (s.paid > 0) sheet.text(spoken_text(win_text(s)), {13, kMeterY, 180, kMeterY + 28}, meters);
    sheet.text("MARKED " + whole_text(spots), {kColumnLeft, kMarkedY, kColumnRight, kMarkedY + 20}, meters);
    sheet.text("HIT " + whole_text(s.hit), {kColumnLeft, kHitY, kColumnRight, kHitY + 20}, meters);
    sheet.text(denomination_text(s.denom) + " a credit", {60, 435, 146, 465}, meters);
    // Same order of tests as draw_prompt: the notice first, then the prompt, and neither while a
    // draw runs with a random source present.
    if (draws_off)
        sheet.text(kDrawsOffText, kPromptBox);
    else if (s.ispicking == 0)
        sheet.text(prompt_text(s), kPromptBox);
}

}  // namespace ardessa
