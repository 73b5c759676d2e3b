// The panel's two decorations: the flashing bonus sign, on view between
// games below the top bet, and the always-running bonus text.
#pragma once

#include "game/game_object.hpp"

namespace ardessa {

inline constexpr double kBonusFlashSpeed = 0.2;
inline constexpr double kBonusTextSpeed = 0.6;

class BonusFlash final : public GameObject {
public:
    BonusFlash();
    void on_create() override { on_step(); }
    void on_step() override;
};

class BonusText final : public GameObject {
public:
    BonusText();
};

}  // namespace ardessa
