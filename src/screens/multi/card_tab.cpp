#include "screens/multi/card_tab.hpp"

#include <string>

#include "play/cards.hpp"
#include "screens/card_looks.hpp"
#include "screens/game/normal.hpp"
#include "screens/game/quick_pick.hpp"
#include "screens/multi/card_places.hpp"
#include "screens/number_text.hpp"
#include "screens/palette.hpp"

namespace ardessa {
namespace {

// The mark on a cell, and the dot of a number drawn that the card does not hold.
constexpr double kDotX = 4;
constexpr Color kDrawnDot{205, 200, 190, 255};

}  // namespace

CardTab::CardTab(int card) : Control(card_tab_name(card)), card_(card) { set_sprite(card_tab_name(card)); }

void CardTab::on_step() {
    const bool on_board = state().card == card_;
    show_frame(on_board ? OnBoard : quick_pick_running(room()) ? Disabled : Usable);
}

void CardTab::on_touch() {
    GameState& s = state();
    if (s.card == card_ || card_ >= static_cast<int>(s.cards.size()) || quick_pick_running(room())) return;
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
    const Box header = small_card_header(card_);
    const bool settled = draw_on_view(s) && s.ispicking == 0;

    // The card's pay stands on the band of a paid row, as on the paytable.
    if (settled && c.paid > 0) draw.rect(header.x1 + 26, header.y1, header.x2, header.y2, palette::kBand);
    std::string status;
    if (!card_played(c))
        status = "NOT PLAYED";
    else if (draw_on_view(s))
        status = (settled && c.paid > 0 ? "" : "HIT ") + std::to_string(c.hits) + "/" + std::to_string(c.spots);
    else
        status = std::to_string(c.spots) + " SPOTS";
    draw.text(status, header.x1 + 30, header.y1 + 1, Font::Body, Align::Left, palette::kLabel);
    if (settled && c.paid > 0)
        draw.text("WIN " + whole_text(static_cast<double>(c.paid)), header.x2 - 4, header.y1 + 1, Font::Body,
                  Align::Right, palette::kPaytable);

    const std::string dot = card_dot_sprite(card_);
    for (int k = 1; k <= kNumbers; ++k) {
        const Point cell = small_card_cell(card_, k);
        const bool drawn = drawn_on_view(s, k);
        if (c.holds(k))
            draw.sprite(dot, drawn && card_played(c) ? 1 : 0, cell.x + kDotX, cell.y);
        else if (drawn)
            draw.rect(cell.x + 7, cell.y + 3, cell.x + 10, cell.y + 6, kDrawnDot);
    }
}

}  // namespace ardessa
