// The statistics screen's way to four-card keno.
#pragma once

#include "game/game_object.hpp"

namespace ardessa {

class MultiCardButton final : public Control {
public:
    MultiCardButton();
    void on_touch() override;
};

}  // namespace ardessa
