// BET ONE: adds a credit to the bet, or starts the next game's bet at 1.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class BetOne final : public Control {
public:
    BetOne();
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
