// Builds the game screen: its controller first, then its other objects.
#pragma once

#include "platform/runtime/room.hpp"

namespace ardessa {

void populate_game_room(Room& room);

}  // namespace ardessa
