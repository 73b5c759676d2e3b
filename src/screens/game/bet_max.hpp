// BET MAX: the bet straight to 10 credits, also as the next game's bet.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class BetMax final : public Control {
public:
    BetMax();
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
