// The odds screen: the exact odds of every count of spots, one at a time.
#pragma once

#include "platform/runtime/room.hpp"

namespace ardessa {

void populate_odds_room(Room& room);

}  // namespace ardessa
