// Builds the help screen: its controller first, then its other objects.
#pragma once

#include "platform/runtime/room.hpp"

namespace ardessa {

void populate_help_room(Room& room);

}  // namespace ardessa
