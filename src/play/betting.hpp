// The bet: BET ONE and BET MAX, with the re-bet that follows every game.
#pragma once

#include "state/game_state.hpp"

namespace ardessa {

inline constexpr int kMaxBet = 10;

// True while both bet buttons show their disabled look. In the re-bet window
// they are always usable, even at the maximum bet.
bool bet_buttons_disabled(const GameState& s, bool rebet_window);

// A touch on BET ONE or BET MAX; false when it is refused (silently). A
// re-bet sets 1 or 10 whatever the bet was and unlocks the board.
bool bet_one(GameState& s, bool rebet_window);
bool bet_max(GameState& s, bool rebet_window);

}  // namespace ardessa
