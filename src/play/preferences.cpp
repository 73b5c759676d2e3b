#include "play/preferences.hpp"

#include "state/money.hpp"

namespace ardessa {

bool next_speed(GameState& s) {
    if (s.ispicking == 1) return false;
    s.speedpick = (s.speedpick >= 1 && s.speedpick < 3) ? s.speedpick + 1 : 1;
    return true;
}

bool switch_meter(GameState& s) {
    if (s.ispicking == 1) return false;
    s.showcredits += 1;
    if (s.showcredits > 2) s.showcredits = 1;
    return true;
}

bool choose_denomination(GameState& s, int cents) {
    if (denomination_chosen(s, cents) || !is_denomination(cents)) return false;
    s.denom = cents;
    return true;
}

}  // namespace ardessa
