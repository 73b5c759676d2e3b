#include "screens/multi/controller_multi_card.hpp"

#include "play/cards.hpp"
#include "play/entry_reset.hpp"
#include "play/kept_cards.hpp"
#include "screens/game/panel.hpp"
#include "screens/game/quick_pick.hpp"
#include "screens/go_home.hpp"
#include "screens/multi/card_memory.hpp"
#include "screens/multi/card_places.hpp"
#include "screens/multi/multi_card_panel.hpp"

namespace ardessa {

void ControllerMultiCard::on_create() {
    GameState& s = state();
    reset_on_entry(s);
    deal_kept_cards(s, kMultiCardCount, recall_kept_cards(game()));
}

ControllerMultiCard::~ControllerMultiCard() {
    if (joined()) keep_cards(game());
}

void ControllerMultiCard::on_draw(DrawList& draw) { draw_multi_card_panel(draw, state(), game().draws_off()); }

void ControllerMultiCard::describe(AccessSheet& sheet) const {
    describe_multi_card_panel(sheet, state(), game().draws_off());
}

void ControllerMultiCard::on_step() {
    const bool picking = quick_pick_running(room());
    // A Quick Pick is kept once it has placed every number.
    if (!picking) keep_cards(game());
    teller_.step(game(), picking);
}

// Back leaves the game as going home does (bet, win and lock cleared), for
// the statistics screen.
void ControllerMultiCard::on_back() { leave_game(game(), RoomId::StatsRoom); }

}  // namespace ardessa
