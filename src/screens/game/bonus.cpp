#include "screens/game/bonus.hpp"

#include "play/betting.hpp"

namespace ardessa {

BonusFlash::BonusFlash() : GameObject("BonusFlash") { set_sprite("BonusFlash", 0, kBonusFlashSpeed); }

void BonusFlash::on_step() {
    const GameState& s = state();
    const bool hidden = s.ispicking == 1 || s.bet == kMaxBet;
    sprite.visible = !hidden;
    // Paused while hidden, so it picks up where it left off.
    sprite.speed = hidden ? 0 : kBonusFlashSpeed;
}

BonusText::BonusText() : GameObject("BonusText") { set_sprite("BonusText", 0, kBonusTextSpeed); }

}  // namespace ardessa
