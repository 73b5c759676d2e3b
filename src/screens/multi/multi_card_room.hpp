// Builds the multi-card screen: its controller first, then its other objects.
#pragma once

#include "platform/runtime/room.hpp"

namespace ardessa {

void populate_multi_card_room(Room& room);

}  // namespace ardessa
