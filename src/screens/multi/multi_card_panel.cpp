/*
 * Turns the game state into the multi-card screen's texts, the same panel in words for the access
 * sheet, and the places a win show lights up. Nothing is kept between calls. The description draws
 * some parts into a scratch list and reads their texts back, so those words follow what is drawn;
 * the pays of a played card and the stake are worded separately and must be kept in step by hand.
 */
#include "screens/multi/multi_card_panel.hpp"

#include <algorithm>
#include <string>

#include "platform/runtime/access.hpp"
#include "play/cards.hpp"
#include "play/paytable.hpp"
#include "screens/card_looks.hpp"
#include "screens/game/panel.hpp"
#include "screens/multi/card_places.hpp"
#include "screens/number_text.hpp"
#include "screens/palette.hpp"

namespace ardessa {
namespace {

constexpr double kPaysHeadingY = 8;
constexpr double kPaysFirstRowY = 30;
constexpr double kPaysRowPitch = 20;
constexpr int kPaysRowsPerColumn = 3;

// The paytable of the card on the board at the bet: every paying count of
// hits with its win, in one column (three rows or fewer) or two, and the band
// behind the row the last draw reached.
void draw_pays(DrawList& draw, const GameState& s) {
    const Box& box = kPaysBox;
    const double mid = (box.x1 + box.x2) / 2;
    const int i = s.card;
    const Card& card = s.cards[static_cast<std::size_t>(i)];
    if (!card_played(card)) {
        draw.text("CARD " + std::to_string(i + 1), mid, kPaysHeadingY, Font::Body, Align::Center, card_color(i));
        draw.text("MARK 2 TO 10\nNUMBERS TO PLAY IT", mid, 36, Font::Body, Align::Center, palette::kLabel);
        return;
    }
    draw.text("CARD " + std::to_string(i + 1) + " PAYS", mid, kPaysHeadingY, Font::Body, Align::Center, card_color(i));
    const int spots = card.spots;
    // With no paying count this is spots + 1, which makes rows 0 and leaves the loop below with
    // nothing to draw.
    const int lowest = lowest_paying_hits(spots).value_or(spots + 1);
    const int rows = spots - lowest + 1;
    const bool one_column = rows <= kPaysRowsPerColumn;
    // False while the balls are still falling, so the band does not run ahead of the result.
    const bool reached = draw_on_view(s) && s.ispicking == 0 && card.paid > 0;
    for (int h = lowest; h <= spots; ++h) {
        const int at = h - lowest;
        // Rows fill the left column first: with five, places 0 to 2 stand left and 3 and 4 right,
        // the fifth at y = 30 + 20 * (4 % 3) = 50.
        const double cx = one_column ? mid : (at < kPaysRowsPerColumn ? box.x1 + 62 : box.x2 - 62);
        const double y = kPaysFirstRowY + kPaysRowPitch * (at % kPaysRowsPerColumn);
        if (reached && h == card.hits) draw.rect(cx - 58, y - 1, cx + 58, y + 19, palette::kBand);
        const long long win = pays(s.bet, spots, h);
        draw.text(whole_text(h), cx - 30, y, Font::Body, Align::Right, palette::kLabel);
        draw.text(whole_text(static_cast<double>(win)), cx + 52, y, Font::Body, Align::Right, palette::kPaytable);
    }
}

// The bet on each card, and what the cards played stake together.
void draw_stake(DrawList& draw, const GameState& s) {
    const int played = cards_played(s);
    draw.text("BET " + whole_text(s.bet) + " x " + std::to_string(played) + (played == 1 ? " CARD = " : " CARDS = ") +
                  whole_text(static_cast<double>(cards_stake_credits(s))) + "  AT " + denomination_text(s.denom),
              450, 548, Font::Body, Align::Center, palette::kLabel);
}

// The panel but for the pays and the stake.
void draw_panel_rest(DrawList& draw, const GameState& s, bool draws_off) {
    draw_meter_and_win(draw, s);

    draw_prompt(draw, s,
                s.session == 0 ? "MAKE BET - MARK UP TO 20 CARDS AND TOUCH START" : "CHANGE BET OR TOUCH START",
                draws_off);
}

}  // namespace

void draw_multi_card_panel(DrawList& draw, const GameState& s, bool draws_off) {
    // The helpers index the card on the board without a check, so an empty list has to stop here.
    if (s.cards.empty()) return;
    draw_pays(draw, s);
    draw_stake(draw, s);
    draw_panel_rest(draw, s, draws_off);
}

void describe_multi_card_panel(AccessSheet& sheet, const GameState& s, bool draws_off) {
    if (s.cards.empty()) return;
    const int i = s.card;
    const Card& card = s.cards[static_cast<std::size_t>(i)];
    const std::string name = "CARD " + std::to_string(i + 1);
    if (!card_played(card)) {
        // A scratch list, never shown: it carries the two texts of an unplayed card over to the
        // sheet.
        DrawList pays;
        draw_pays(pays, s);
        add_drawn_texts(sheet, pays.commands(), 0, pays.commands().size(), "card pays");
    } else {
        // Each paying count of hits says whose pay it is and at this bet:
        // "5 hits: card 3 pays 15".
        const int spots = card.spots;
        const int lowest = lowest_paying_hits(spots).value_or(spots + 1);
        const std::string said = "card " + std::to_string(i + 1) + " pays ";
        Box b = kPaysBox;
        // Splits the box evenly between the heading and the paying counts: 5 spots paying from 3
        // hits give 5 - 3 + 2 = 4 rows. These are areas for the access sheet, not the places of
        // the drawn rows.
        const double row = (b.y2 - b.y1) / std::max(1, spots - lowest + 2);
        sheet.text(name + " PAYS, at a bet of " + whole_text(s.bet), {b.x1, b.y1, b.x2, b.y1 + row}, "card pays");
        for (int h = lowest; h <= spots; ++h) {
            // The + 1 steps past the heading's row.
            const double y = b.y1 + row * (h - lowest + 1);
            sheet.text(std::to_string(h) + (h == 1 ? " hit: " : " hits: ") + said +
                           whole_text(static_cast<double>(pays(s.bet, spots, h))),
                       {b.x1, y, b.x2, y + row}, "card pays");
        }
    }
    const int played = cards_played(s);
    const std::string stake = whole_text(static_cast<double>(cards_stake_credits(s)));
    const std::string each = played == 0   ? " a card, no card marked yet"
                             : played == 1 ? " on 1 card: " + stake + " credits"
                                           : " on each of " + std::to_string(played) + " cards: " + stake + " credits";
    // The area is measured from a fixed sample at the point where draw_stake centres its line, so
    // it does not change with the figures.
    sheet.text("Bet " + whole_text(s.bet) + each + " at " + denomination_text(s.denom) + " a credit",
               text_box("BET 10 x 4 CARDS = 40  AT 10¢", 450, 548, Align::Center), "multi card panel");
    DrawList rest;
    draw_panel_rest(rest, s, draws_off);
    add_drawn_texts(sheet, rest.commands(), 0, rest.commands().size(), "multi card panel");
}

// Works in one pass over the cards: a card without pay adds neither a band nor hits, so with no
// pay at all the result stays as default-built.
ShowPlaces cards_show_places(const GameState& s) {
    ShowPlaces out;
    long long best = 0;
    for (std::size_t i = 0; i < s.cards.size(); ++i) {
        const Card& c = s.cards[i];
        if (c.paid <= 0) continue;
        // Strictly greater, so the first of equal pays keeps the band: with pays of 20, 50 and 50
        // it lies on the second card.
        if (c.paid > best) {
            best = c.paid;
            out.band = small_card_box(static_cast<int>(i));
            out.band_sprite = "CardShine";
        }
        for (int k = 1; k <= kNumbers; ++k)
            if (c.holds(k) && drawn_on_view(s, k)) out.hits.push_back(k);
    }
    // Several cards can hold the same drawn number, and unique drops only neighbouring repeats, so
    // the sort must come first: 7, 12, 7 becomes 7, 7, 12 and then 7, 12.
    std::sort(out.hits.begin(), out.hits.end());
    out.hits.erase(std::unique(out.hits.begin(), out.hits.end()), out.hits.end());
    return out;
}

}  // namespace ardessa
