// One small card of the multi-card screen (CardTab1 to CardTab20), always on
// view: its number and shape, every number it marks as a dot in its colour,
// the numbers drawn, its hits as they come and, once settled, its pay. A touch puts the card on
// the board to be marked (not while a quick pick places its numbers, which
// belong to the card on the board).
#pragma once

#include "game/game_object.hpp"
#include "platform/runtime/access.hpp"

namespace ardessa {

class CardTab final : public Control {
public:
    enum Look { Usable = 0, Disabled = 1, OnBoard = 2 };

    explicit CardTab(int card);
    void on_create() override { on_step(); }
    void on_step() override;
    void on_touch() override;
    void on_draw(DrawList& draw) override;
    void describe(AccessSheet& sheet) const override;

    int card() const { return card_; }

private:
    int card_;
};

}  // namespace ardessa
