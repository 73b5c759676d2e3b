// The title screen's controller: the start-up sequence at launch, the music
// on every entry, the footer, the Back key, and the rate prompt's timer.
#pragma once

#include "game/game_object.hpp"

namespace ardessa {

class Controller final : public GameObject {
public:
    enum Timer { RatePromptTimer = 1 };

    Controller() : GameObject("Controller") {}
    void on_create() override;
    void on_timer(int id) override;
    void on_back() override;
    void on_draw(DrawList& draw) override;
    bool wants_back() const override { return true; }
};

}  // namespace ardessa
