#include "screens/title/title_room.hpp"

#include "screens/nav_buttons.hpp"
#include "screens/switches.hpp"
#include "screens/title/controller.hpp"
#include "screens/website.hpp"

namespace ardessa {

void populate_title_room(Room& room) {
    room.create<Controller>(0, 0);
    room.create<Play>(350, 360);
    room.create<Website>(380, 468);
    room.create<Info>(24, 540);
    room.create<Music>(808, 544);
    room.create<Sound>(876, 544);
}

}  // namespace ardessa
