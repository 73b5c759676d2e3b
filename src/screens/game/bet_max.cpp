#include "screens/game/bet_max.hpp"

#include "play/betting.hpp"

namespace ardessa {

BetMax::BetMax() : Control("BetMax") { set_sprite("BetMax"); }

void BetMax::on_step() { show_frame(bet_buttons_disabled(state()) ? 1 : 0); }

void BetMax::on_touch() {
    if (bet_buttons_disabled(state())) return;
    feedback();
    bet_max(state());
}

void BetMax::describe(AccessSheet& sheet) const {
    sheet.control(*this, AccessRole::Button, "BET MAX", bet_buttons_disabled(state()));
}

}  // namespace ardessa
