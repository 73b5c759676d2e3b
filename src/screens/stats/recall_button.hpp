// The statistics screen's way to the recall of the games played.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class RecallButton final : public Control {
public:
    RecallButton();
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
