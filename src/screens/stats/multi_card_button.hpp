// The statistics screen's way to four-card keno.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class MultiCardButton final : public Control {
public:
    MultiCardButton();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
