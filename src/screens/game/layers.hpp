// Drawing layers of the game screen's decorations: the balls come out from
// behind the machine, and the end-of-draw art lies over everything.
#pragma once

namespace ardessa::layers {

inline constexpr int kBall = 1;
inline constexpr int kMachine = 2;
inline constexpr int kCrown = 10;

}  // namespace ardessa::layers
