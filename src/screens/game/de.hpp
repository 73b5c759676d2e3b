// A denomination button (De1 to De100): chooses what a credit is worth. The
// choice is saved at once and reaches the money at the next entry of the
// game screen.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class De final : public Control {
public:
    explicit De(int cents);
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
    int cents() const { return cents_; }

private:
    int cents_;
};

}  // namespace ardessa
