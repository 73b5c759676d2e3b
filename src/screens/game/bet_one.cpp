#include "screens/game/bet_one.hpp"

#include "play/betting.hpp"

namespace ardessa {

BetOne::BetOne() : Control("BetOne") { set_sprite("BetOne"); }

void BetOne::on_step() { show_frame(bet_buttons_disabled(state()) ? 1 : 0); }

void BetOne::on_touch() {
    if (bet_buttons_disabled(state())) return;
    feedback();
    bet_one(state());
}

void BetOne::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Button, "BET ONE", bet_buttons_disabled(state()));
}

}  // namespace ardessa
