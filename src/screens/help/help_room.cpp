#include "screens/help/help_room.hpp"

#include "screens/help/controller_help.hpp"
#include "screens/nav_buttons.hpp"

namespace ardessa {

void populate_help_room(Room& room) {
    room.create<ControllerHelp>(0, 0);
    room.create<Return>(405, 566);
    // In the free corner beside BACK, under the panel's right edge.
    room.create<OddsButton>(700, 566);
}

}  // namespace ardessa
