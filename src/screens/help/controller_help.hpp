// The help screen's controller: the rules and what the game offers, the
// same on every visit, and the Back key.
#pragma once

#include "screens/back_to_title.hpp"

namespace ardessa {

class ControllerHelp final : public BackToTitle {
public:
    ControllerHelp() : BackToTitle("ControllerHelp") {}
    void on_draw(DrawList& draw) override;
};

}  // namespace ardessa
