// The credit/cash switch: flips the money meter between credits and dollars
// and saves the choice. Locked, silently, while a draw runs.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class OpenButtonLong final : public Control {
public:
    OpenButtonLong();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
