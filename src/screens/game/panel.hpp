// The game screen's text panel, drawn every frame from the state alone.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/access.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/object.hpp"
#include "state/game_state.hpp"

namespace ardessa {

void draw_panel(DrawList& draw, const GameState& s);

// The meter (credits or cash) on the right of the line under the board, and
// the last win at its left: the game screens' money.
void draw_meter_and_win(DrawList& draw, const GameState& s);

// The panel in words, for screen readers: the meters and the paytable rows.
void describe_panel(AccessSheet& sheet, const GameState& s);

// The band behind the paytable row that `hit` reaches, when the spots marked
// list that row; nullopt when no band is drawn.
std::optional<Box> paytable_band(const GameState& s);

}  // namespace ardessa
