// The welcome message a new player sees with the starting grant. A touch
// closes it, silently; it freezes nothing behind it.
#pragma once

#include "game/game_object.hpp"

namespace ardessa {

class MessageBox final : public Control {
public:
    MessageBox();
    void on_touch() override;
    void on_draw(DrawList& draw) override;
};

}  // namespace ardessa
