#include "screens/game/false_top.hpp"

#include <algorithm>

namespace ardessa {

double floor_level(int falldown) {
    const int pairs = std::clamp(falldown, 0, 19) / 2;
    return kFloorRest - 40.0 * pairs;
}

FalseTop::FalseTop() : GameObject(std::string(kFalseTopName)) {
    set_sprite(kFalseTopName);
    sprite.visible = false;  // takes part in contacts only
}

void FalseTop::on_step() { move_to(kFloorX, floor_level(state().falldown)); }

}  // namespace ardessa
