// The colours of the heat map of numbers drawn: a diverging scale from
// purple (drawn fewer times than a fair draw brings) through a pale grey (as
// expected) to orange (more), which readers with any common colour-vision
// deficiency tell apart, and the ink that reads on each.
#pragma once

#include <array>

#include "platform/runtime/draw_list.hpp"

namespace ardessa {

// Deviations beyond this many standard deviations take the scale's ends.
inline constexpr double kHeatReach = 3;

// The colour of a count `deviation` standard deviations from what is expected.
Color heat_colour(double deviation);

// The ink of a count on that colour: whichever of near-black and white reads
// better (at least 4.5 to 1 on every colour of the scale).
Color heat_ink(Color background);

// The legend's steps, from fewest to most: the colours of -3 to +3.
std::array<Color, 7> heat_steps();

}  // namespace ardessa
