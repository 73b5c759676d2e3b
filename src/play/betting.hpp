// The bet: BET ONE and BET MAX, with the re-bet that follows every game.
#pragma once

#include "state/game_state.hpp"

namespace ardessa {

inline constexpr int kMaxBet = 10;

// True while both bet buttons show their disabled look. In the re-bet window
// they are always usable, even at the maximum bet.
bool bet_buttons_disabled(const GameState& s);

// A touch on BET ONE or BET MAX; false when it is refused (silently). In the
// re-bet window it is a re-bet: 1 or 10 whatever the bet was, the board
// unlocked, the window closed.
bool bet_one(GameState& s);
bool bet_max(GameState& s);

// In the re-bet window, a new bet at the bet of the last game (the board
// unlocked, the window closed); false outside it.
bool rebet_same(GameState& s);

}  // namespace ardessa
