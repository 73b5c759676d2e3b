// Entering the game screen: the board, the draw and the money conversion reset.
#pragma once

#include "state/game_state.hpp"

namespace ardessa {

void reset_on_entry(GameState& s);

}  // namespace ardessa
