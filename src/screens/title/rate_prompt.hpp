// The one-time prompt to rate the game.
#pragma once

#include "platform/runtime/room.hpp"

namespace ardessa {

// Create the rate prompt on the title screen (unless one exists already).
void open_rate_prompt(Room& room);

}  // namespace ardessa
