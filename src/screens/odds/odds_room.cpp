/*
 * Sets up the odds controller, a button for each spot count, and the way back.
 */
#include "screens/odds/odds_room.hpp"

#include "play/paytable.hpp"
#include "screens/nav_buttons.hpp"
#include "screens/odds/controller_odds.hpp"
#include "screens/odds/odds_places.hpp"
#include "screens/odds/odds_spots.hpp"

namespace ardessa {

void populate_odds_room(Room& room) {
    using namespace odds_places;
    room.create<ControllerOdds>(0, 0);
    // The chips for 2 to 10 start at 106 to 778.
    for (int spots = kMinSpots; spots <= kMaxSpots; ++spots) room.create<OddsSpots>(chip_x(spots), kChipY, spots);
    room.create<OddsBack>(kBackX, kBackY);
}

}  // namespace ardessa
