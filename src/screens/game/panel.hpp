// The game screen's text panel, drawn every frame from the state alone.
#pragma once

#include "platform/runtime/draw_list.hpp"
#include "state/game_state.hpp"

namespace ardessa {

void draw_panel(DrawList& draw, const GameState& s);

}  // namespace ardessa
