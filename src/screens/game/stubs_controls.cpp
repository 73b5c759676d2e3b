// Temporary: replaced by the playing controls.
#include "screens/game/game_controls.hpp"

namespace ardessa {
void populate_game_controls(Room&) {}
void populate_denomination_buttons(Room&) {}
}  // namespace ardessa
