#include "screens/game/crown.hpp"

#include "screens/game/layers.hpp"

namespace ardessa {

Crown::Crown() : GameObject(std::string(kCrownName)) { layer = layers::kCrown; }

void Crown::on_create() {
    if (state().theme == 2)
        set_sprite("sAlien", 0, 1);
    else
        set_sprite("Crown");
}

}  // namespace ardessa
