// The statistics screen's controller: the starting grant on a first visit,
// the player's record drawn afresh every frame, and the Back key.
#pragma once

#include "screens/announcements.hpp"
#include "screens/back_to_title.hpp"

namespace ardessa {

class ControllerStats final : public BackToTitle {
public:
    ControllerStats() : BackToTitle("ControllerStats") {}
    void on_create() override;
    void on_step() override { teller_.step(game(), false); }
    void on_draw(DrawList& draw) override;
    // Read in words that say what each figure means, the canvas's labels
    // being short for the eye (":M10 H4 ALMOST").
    void describe(AccessSheet& sheet) const override;

private:
    ChangeTeller teller_;  // the credit value chosen
};

}  // namespace ardessa
