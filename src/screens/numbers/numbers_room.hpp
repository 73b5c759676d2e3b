// The view of the numbers drawn in the recorded games.
#pragma once

#include "platform/runtime/room.hpp"

namespace ardessa {

void populate_numbers_room(Room& room);

}  // namespace ardessa
