#include "screens/game/machine.hpp"

#include "screens/game/layers.hpp"

namespace ardessa {

Machine::Machine() : GameObject("Machine") {
    set_sprite("Machine");
    layer = layers::kMachine;
}

void Machine::on_step() {
    if (state().ispicking == 1) {
        if (sprite.speed == 0) animate(kMachineSpeed);
    } else {
        show_frame(0);  // always comes to rest on the first frame
    }
}

}  // namespace ardessa
