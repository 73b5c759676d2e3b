// The Erase button: unmarks every number at once.
#pragma once

#include "game/game_object.hpp"

namespace ardessa {

class Erase final : public Control {
public:
    Erase();
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
};

}  // namespace ardessa
