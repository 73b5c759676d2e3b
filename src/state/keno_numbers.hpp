// The sizes of keno: the numbers on the board, the balls of a draw, the most
// numbers one card may mark.
#pragma once

namespace ardessa {

inline constexpr int kNumbers = 80;
inline constexpr int kBalls = 20;
inline constexpr int kMaxSpots = 10;

}  // namespace ardessa
