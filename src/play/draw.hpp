// START and the draw, as rules over the state; StartRoll holds the timing.
#pragma once

#include "state/game_state.hpp"

namespace ardessa {

inline constexpr long long kTopUpBelowCents = 2000;  // $20
inline constexpr long long kTopUpCents = 50000;      // $500

// START is disabled: no bet, fewer than two marks, or a draw running.
bool start_disabled(const GameState& s);

// Frames between two balls at the speed setting (one interval at speed 1
// for a value out of range).
int ball_interval(int speedpick);

// A game after the first of the visit begins from the last one's board:
// hits go back to marks, drawn numbers to blank, hit and paid to 0.
void reset_board_for_repeat(GameState& s);

// `credits` recomputed from `credit` at the visit's denomination.
void recompute_credits(GameState& s);

// The money at START: $500 first when below $20, then the stake of bet
// credits; credits recomputed and the stake added to the session.
void take_stake(GameState& s);

// The stake of one game in cents.
long long stake_cents(const GameState& s);

enum class BallResult { Repeat, Hit, Miss };

// The draw step for ball place `marked` with the chosen number p: a number
// already drawn in this draw is a repeat and changes nothing; otherwise it
// is stored, the column toggles and the tile turns Hit or Drawn.
BallResult pick_ball(GameState& s, int p);

}  // namespace ardessa
