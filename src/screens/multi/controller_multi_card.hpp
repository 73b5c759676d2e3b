// The multi-card screen's controller: the entry reset with the cards as the
// player last left them (before any other object of the screen reads the
// state), keeping them as they change, the panel, and the Back key, which
// returns to the statistics screen.
#pragma once

#include "game/game_object.hpp"
#include "screens/announcements.hpp"

namespace ardessa {

class ControllerMultiCard final : public GameObject {
public:
    ControllerMultiCard() : GameObject("ControllerMultiCard") {}
    // Keeps what a touch changed in the frame that left the screen.
    ~ControllerMultiCard() override;
    void on_create() override;
    void on_step() override;
    void on_draw(DrawList& draw) override;
    void describe(AccessSheet& sheet) const override;
    bool wants_back() const override { return true; }
    void on_back() override;

private:
    ChangeTeller teller_;
};

}  // namespace ardessa
