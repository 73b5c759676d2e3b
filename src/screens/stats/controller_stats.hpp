// The statistics screen's controller: the starting grant on a first visit,
// the player's record drawn afresh every frame, and the Back key.
#pragma once

#include "screens/back_to_title.hpp"

namespace ardessa {

class ControllerStats final : public BackToTitle {
public:
    ControllerStats() : BackToTitle("ControllerStats") {}
    void on_create() override;
    void on_draw(DrawList& draw) override;
};

}  // namespace ardessa
