// The odds screen's controller: for one count of spots at a time, every
// count of hits with what it pays and its chance, the chance of a win and of
// more than the stake back, and the return to player, all worked out by the
// exact odds; what they mean for several cards on one draw. The Back key
// returns to the help screen.
#pragma once

#include "game/game_object.hpp"

namespace ardessa {

class ControllerOdds final : public GameObject {
public:
    ControllerOdds() : GameObject("ControllerOdds") {}
    void on_create() override;
    void on_draw(DrawList& draw) override;
    // The table of hits read as a table (hits, pays, chance under their
    // headings), the other texts as drawn.
    void describe(AccessSheet& sheet) const override;
    bool wants_back() const override { return true; }
    void on_back() override;

    // The count of spots on view, 2 to 10.
    int spots() const { return spots_; }
    void show(int spots);

private:
    int spots_ = 2;
};

}  // namespace ardessa
