// The choices a player makes that the save file keeps as preferences, as
// rules over the state: the draw's speed, the meter in credits or in cash,
// and what a credit is worth. Each returns false when the control refuses
// the touch (silently); the caller saves the key it changed.
#pragma once

#include "state/game_state.hpp"

namespace ardessa {

// SPEED: 1, 2, 3 and round again (a value out of range goes to 1); refused
// while a draw runs.
bool next_speed(GameState& s);

// CREDITS / CASH: the meter's unit, 1 credits and 2 cash, in turn; refused
// while a draw runs.
bool switch_meter(GameState& s);

// The credit value, in cents a credit, as the statistics screen's buttons
// choose it; refused for the value already chosen (or none of the seven).
bool choose_denomination(GameState& s, int cents);
inline bool denomination_chosen(const GameState& s, int cents) { return s.denom == cents; }

}  // namespace ardessa
