// The screens, built by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.hpp"

namespace ardessa {


// Creates the room and its objects, controller first.
std::unique_ptr<Room> make_room(Game& game, RoomId id);

// Every sprite the room may draw, its dialogs and decorations included, so
// that a front end can load them as the room is entered and release the
// rest.
std::vector<std::string> room_sprites(RoomId id);

// The sprite the room draws under everything else, across the whole canvas.
std::string room_background(RoomId id);

}  // namespace ardessa
