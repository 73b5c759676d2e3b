#include "screens/game/bet_one.hpp"

#include "play/betting.hpp"
#include "screens/game/start_roll.hpp"

namespace ardessa {

BetOne::BetOne() : Control("BetOne") { set_sprite("BetOne"); }

void BetOne::on_step() { show_frame(bet_buttons_disabled(state(), rebet_window_open(room())) ? 1 : 0); }

void BetOne::on_touch() {
    const bool rebet = rebet_window_open(room());
    if (bet_buttons_disabled(state(), rebet)) return;
    feedback();
    bet_one(state(), rebet);
    if (rebet) close_rebet_window(room());
}

}  // namespace ardessa
