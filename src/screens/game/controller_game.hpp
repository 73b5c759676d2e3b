// The game screen's controller: the entry reset (before any other object of
// the screen reads the state), the panel, and the Back key.
#pragma once

#include "screens/announcements.hpp"
#include "screens/back_to_title.hpp"

namespace ardessa {

class ControllerGame final : public BackToTitle {
public:
    ControllerGame() : BackToTitle("ControllerGame") {}
    void on_create() override;
    void on_step() override;
    void on_draw(DrawList& draw) override;
    void describe(AccessSheet& sheet) const override;

private:
    ChangeTeller teller_;
};

}  // namespace ardessa
