// The game screen's text panel, drawn every frame from the state alone.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/access.hpp"
#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/object.hpp"
#include "state/game_state.hpp"

namespace ardessa {

// `draws_off`: the system gave no random source (see Game::draws_off).
void draw_panel(DrawList& draw, const GameState& s, bool draws_off);

// What the prompt's line says instead where the system gives no random
// source: nothing can be drawn, so START is refused.
inline constexpr const char* kDrawsOffText = "NO RANDOM SOURCE - DRAWS ARE OFF";
// The prompt's line across the board: `prompt` while no draw runs, or the
// draws being off, in the colours of a paid row, for as long as they are.
void draw_prompt(DrawList& draw, const GameState& s, const std::string& prompt, bool draws_off);
// Where the prompt's line stands, for screen readers.
inline constexpr Box kPromptBox{440, 301, 800, 321};

// The meter (credits or cash) on the right of the line under the board, and
// the last win at its left: the game screens' money.
void draw_meter_and_win(DrawList& draw, const GameState& s);

// The panel in words, for screen readers: the meters and the paytable rows.
void describe_panel(AccessSheet& sheet, const GameState& s, bool draws_off);

// The band behind the paytable row that `hit` reaches, when the spots marked
// list that row; nullopt when no band is drawn.
std::optional<Box> paytable_band(const GameState& s);

}  // namespace ardessa
