// The four-card screen's BACK: to the statistics screen, the game left as
// going home leaves it.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class MultiCardBack final : public Control {
public:
    MultiCardBack();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
