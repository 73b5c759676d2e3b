// The view of the numbers drawn, reached from the recall: how often each of
// the 80 numbers came up in the recorded games against how often a fair draw
// brings it, as a heat map on the board, the chi-square test of those
// counts, and the plain truth beside them. The Back key returns to the recall.
#pragma once

#include <string>

#include "game/game_object.hpp"
#include "play/draw_counts.hpp"

namespace ardessa {

class ControllerNumbers final : public GameObject {
public:
    ControllerNumbers() : GameObject("ControllerNumbers") {}
    void on_create() override;
    void on_draw(DrawList& draw) override;
    // The board read number by number, each with its count and how that
    // stands against a fair draw; the other texts as drawn.
    void describe(AccessSheet& sheet) const override;
    bool wants_back() const override { return true; }
    void on_back() override;

    const DrawCounts& counts() const { return counts_; }

private:
    DrawCounts counts_;
};

// How far from the expected count, in standard deviations of a fair
// draw's, a number's count is still said to be as expected.
inline constexpr double kAsExpectedReach = 2;

// A number of the board as a listener hears it: "37: drawn 12 times, as
// expected" (more or fewer than expected beyond kAsExpectedReach).
std::string number_said(int number, const DrawCounts& c);

}  // namespace ardessa
