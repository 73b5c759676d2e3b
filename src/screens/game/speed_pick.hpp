// The draw-speed button: cycles the speed 1, 2, 3 and saves it.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class SpeedPick final : public Control {
public:
    SpeedPick();
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
