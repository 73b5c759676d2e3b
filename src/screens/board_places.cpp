#include "screens/board_places.hpp"

namespace ardessa {

Point marker_position(int k) {
    const int c = (k - 1) % 10;
    const int r = (k - 1) / 10;
    // The two blocks of forty are parted by a 35 px band for the prompt.
    return {299.0 + 65.0 * c, 102.0 + 50.0 * r + (r >= 4 ? 35.0 : 0.0)};
}

Point tile_position(int k) {
    const Point m = marker_position(k);
    return {m.x - 9, m.y - 2};
}

}  // namespace ardessa
