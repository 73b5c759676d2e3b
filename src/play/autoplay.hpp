// Autoplay's rules: the counts of games it offers, what stops it while it
// runs, and whether it plays on after a settled game. The AUTO control holds
// the timing and starts each game the way a touch on START would.
#pragma once

#include "platform/runtime/input.hpp"
#include "state/game_state.hpp"

namespace ardessa {

inline constexpr int kAutoCounts[] = {5, 10, 25, 50};

// Any touch, key or Back, or the app sent away, stops autoplay: no game
// follows the one under way.
bool interrupts_autoplay(const FrameInput& input);

// A settled game that stops autoplay however many games are left: a big win
// or the jackpot.
bool stops_autoplay(int spots, int hits, int bet, long long paid);
// The same for the game just settled; with several cards, a card's jackpot
// or a big win of the whole game against its stake.
bool stops_autoplay(const GameState& s);

}  // namespace ardessa
