// Where the board's numbers stand on the screen: the game screen's tiles and
// markers, and the recall's board, which stands tile for tile where the game
// screen has it. The marking rules are play/board's; these are pixel places.
#pragma once

namespace ardessa {

struct Point {
    double x = 0, y = 0;
};

// Where the marker of number k (1 to 80) stands; its tile stands 9 px left and 2 px up.
Point marker_position(int k);
Point tile_position(int k);

}  // namespace ardessa
