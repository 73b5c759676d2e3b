// The welcome message a new player sees with the starting grant. A touch
// closes it, silently; it freezes nothing behind it.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class MessageBox final : public Control {
public:
    MessageBox();
    void on_create() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
    void on_draw(DrawList& draw) override;
};

}  // namespace ardessa
