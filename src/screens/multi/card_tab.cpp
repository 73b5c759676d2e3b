#include "screens/multi/card_tab.hpp"

#include <string>

#include "play/cards.hpp"
#include "play/paytable.hpp"
#include "screens/card_looks.hpp"
#include "screens/game/normal.hpp"
#include "screens/game/quick_pick.hpp"
#include "screens/multi/card_places.hpp"
#include "screens/number_text.hpp"
#include "screens/palette.hpp"

namespace ardessa {
namespace {

// A number drawn that the card does not hold, and a hit: bright enough to
// read apart from the card's own colour without it.
constexpr Color kDrawnDot{190, 180, 168, 255};
constexpr Color kHitDot{255, 250, 215, 255};
constexpr Color kNotPlayed{146, 132, 120, 255};
constexpr Color kVeil{14, 6, 8, 190};  // over the map of a card not played

}  // namespace

CardTab::CardTab(int card) : Control(card_tab_name(card)), card_(card) { set_sprite(card_tab_name(card)); }

void CardTab::on_step() {
    const bool on_board = state().card == card_;
    show_frame(on_board ? OnBoard : quick_pick_running(room()) ? Disabled : Usable);
}

void CardTab::on_touch() {
    GameState& s = state();
    if (card_ >= static_cast<int>(s.cards.size()) || quick_pick_running(room())) return;
    // After a game, a card touched starts the next bet, the same on each
    // card, and is put on the board to be changed.
    const bool reopened = reopen_cards(s);
    if (s.card == card_ && !reopened) return;
    feedback();
    select_card(s, card_);
    // The markers take the look of the card now on the board.
    room().destroy_all("Wheel");
    for (const int k : board_marked_numbers(s)) place_marker(room(), k);
    on_step();
}

// Said as the small card shows it: its place, its count or its hits and pay,
// and the numbers it marks.
void CardTab::describe(AccessSheet& sheet) const {
    const GameState& s = state();
    const bool exists = card_ < static_cast<int>(s.cards.size());
    const bool on_board = s.card == card_;
    std::string name = "CARD " + std::to_string(card_ + 1);
    if (exists) {
        const Card& c = s.cards[static_cast<std::size_t>(card_)];
        const bool settled = draw_on_view(s) && s.ispicking == 0;
        if (!card_played(c))
            name += ", NOT PLAYED";
        else if (draw_on_view(s))
            name += ", HIT " + std::to_string(c.hits) + " of " + std::to_string(c.spots);
        else
            name += ", " + std::to_string(c.spots) + " SPOTS";
        if (settled && c.paid > 0) name += ", WIN " + whole_text(static_cast<double>(c.paid));
        std::string marks;
        for (const int k : marked_numbers(c)) marks += (marks.empty() ? "" : " ") + std::to_string(k);
        if (!marks.empty()) name += ": " + marks;
    }
    // The card on the board is the chosen one, checked rather than disabled.
    const bool refused = !exists || quick_pick_running(room());
    sheet.control(*this, AccessRole::Radio, std::move(name), refused, on_board, "CARDS");
}

void CardTab::on_draw(DrawList& draw) {
    Object::on_draw(draw);
    const GameState& s = state();
    if (card_ >= static_cast<int>(s.cards.size())) return;
    const Card& c = s.cards[static_cast<std::size_t>(card_)];
    const Point p = small_card_position(card_);
    const bool played = card_played(c);
    const bool on_view = draw_on_view(s);
    const bool settled = on_view && s.ispicking == 0;

    // The map: the card's marks in its colour, its hits bright, the other
    // numbers drawn dim.
    const Color colour = card_color(card_);
    for (int k = 1; k <= kNumbers; ++k) {
        const bool drawn = drawn_on_view(s, k);
        const bool held = c.holds(k);
        if (!held && !drawn) continue;
        const Point cell = small_card_cell(card_, k);
        if (!held) {
            draw.rect(cell.x + 1, cell.y + 1, cell.x + 2, cell.y + 2, kDrawnDot);
            continue;
        }
        draw.rect(cell.x, cell.y, cell.x + kSmallDot, cell.y + kSmallDot, drawn && played ? kHitDot : colour);
    }

    // The card's shape and number, always on view.
    draw.sprite(card_dot_sprite(card_), 0, p.x + kSmallShapeDx, p.y + kSmallShapeDy);
    draw.text(std::to_string(card_ + 1), p.x + kSmallNumberDx, p.y + kSmallTextDy, Font::Body, Align::Left, colour);

    if (!played) {
        const Point first = small_card_cell(card_, 1), last = small_card_cell(card_, kNumbers);
        draw.rect(first.x - 2, first.y - 2, last.x + kSmallDot + 2, last.y + kSmallDot + 2, kVeil);
        draw.text("NOT", p.x + 6, p.y + kSmallTextDy, Font::Body, Align::Left, kNotPlayed);
        draw.text("PLAYED", p.x + 6, p.y + kSmallStatusDy, Font::Body, Align::Left, kNotPlayed);
        return;
    }
    const double right = p.x + kSmallStatusRight;
    if (settled && c.paid > 0) {
        // The pay stands on the band of a paid row, as on the paytable.
        const std::string pay = whole_text(static_cast<double>(c.paid));
        Box band = small_card_pay_band(card_);
        // Six figures run further into the card.
        if (pay.size() > 5) band.x1 -= 10.0 * static_cast<double>(pay.size() - 5);
        draw.rect(band.x1, band.y1, band.x2, band.y2, palette::kBand);
        draw.text(pay, right, p.y + kSmallStatusDy, Font::Body, Align::Right, palette::kPaytable);
        return;
    }
    if (!on_view) {
        draw.text(std::to_string(c.spots) + " SP", right, p.y + kSmallStatusDy, Font::Body, Align::Right,
                  palette::kLabel);
        return;
    }
    // Hits of spots as the balls fall, in the paytable's gold once they pay.
    const bool paying = c.hits >= lowest_paying_hits(c.spots).value_or(c.spots + 1);
    draw.text(std::to_string(c.hits) + "/" + std::to_string(c.spots), right, p.y + kSmallStatusDy, Font::Body,
              Align::Right, paying ? palette::kPaytable : palette::kLabel);
}

}  // namespace ardessa
