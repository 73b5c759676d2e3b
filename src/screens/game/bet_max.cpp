#include "screens/game/bet_max.hpp"

#include "play/betting.hpp"
#include "screens/game/start_roll.hpp"

namespace ardessa {

BetMax::BetMax() : Control("BetMax") { set_sprite("BetMax"); }

void BetMax::on_step() { show_frame(bet_buttons_disabled(state(), rebet_window_open(room())) ? 1 : 0); }

void BetMax::on_touch() {
    const bool rebet = rebet_window_open(room());
    if (bet_buttons_disabled(state(), rebet)) return;
    feedback();
    bet_max(state(), rebet);
    if (rebet) close_rebet_window(room());
}

}  // namespace ardessa
