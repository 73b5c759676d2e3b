// Builds the game screen: its controller first, then its other objects.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/room.hpp"

namespace ardessa {

void populate_game_room(Room& room);

// The game screen's keys, each for the control it touches.
std::vector<std::pair<Key, std::string>> game_keys();

}  // namespace ardessa
