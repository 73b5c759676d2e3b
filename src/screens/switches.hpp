// The audio switches, usable on any screen: each shows its off look (frame
// 1) while its preference is 2, and flips and saves it on a touch. The
// feedback comes before the change, so turning sound off is heard and
// turning it on is silent.
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class Music final : public Control {
public:
    Music();
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

class Sound final : public Control {
public:
    Sound();
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void describe(AccessSheet& sheet) const override;
};

}  // namespace ardessa
