// The view of the numbers drawn, reached from the recall: how often each of
// the 80 numbers came up in the recorded games against how often a fair draw
// brings it, as a heat map on the board, the chi-square test of those
// counts, and the plain truth beside them. The Back key returns to the recall.
#pragma once

#include "game/game_object.hpp"
#include "play/draw_counts.hpp"

namespace ardessa {

class ControllerNumbers final : public GameObject {
public:
    ControllerNumbers() : GameObject("ControllerNumbers") {}
    void on_create() override;
    void on_draw(DrawList& draw) override;
    bool wants_back() const override { return true; }
    void on_back() override;

    const DrawCounts& counts() const { return counts_; }

private:
    DrawCounts counts_;
};

}  // namespace ardessa
