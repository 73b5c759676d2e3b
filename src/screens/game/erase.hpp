// The Erase button: unmarks every number at once.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class Erase final : public Control {
public:
    Erase();
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
