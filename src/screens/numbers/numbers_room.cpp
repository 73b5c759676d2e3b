/*
 * Fills the room with the controller that counts and draws, and the back button at its fixed
 * place.
 */
#include "screens/numbers/numbers_room.hpp"

#include "screens/nav_buttons.hpp"
#include "screens/numbers/controller_numbers.hpp"
#include "screens/numbers/numbers_places.hpp"

namespace ardessa {

void populate_numbers_room(Room& room) {
    room.create<ControllerNumbers>(0, 0);
    room.create<NumbersBack>(numbers_places::kBackX, numbers_places::kBackY);
}

}  // namespace ardessa
