#include "screens/title/title_room.hpp"

#include "screens/nav_buttons.hpp"
#include "screens/title/controller.hpp"

namespace ardessa {

void populate_title_room(Room& room) {
    room.create<Controller>(0, 0);
    room.create<Play>(350, 360);
    room.create<Info>(24, 528);
}

}  // namespace ardessa
