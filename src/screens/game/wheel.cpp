#include "screens/game/wheel.hpp"

#include "screens/card_looks.hpp"

namespace ardessa {

// Markers draw over the tiles; they take no touches, so a touch on a marker
// reaches the tile beneath it.
inline constexpr int kMarkerLayer = 1;

Wheel::Wheel(int number) : GameObject("Wheel"), number_(number) {}

void Wheel::on_create() {
    set_sprite(marker_sprite(state()), 0);
    layer = kMarkerLayer;
}

}  // namespace ardessa
