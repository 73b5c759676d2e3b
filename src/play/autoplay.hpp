// Autoplay's rules: the counts of games it offers, what stops it while it
// runs, the count of games left and whether it plays on after a settled
// game. The AUTO control holds the timing and starts each game the way a
// touch on START would.
#pragma once

#include "state/game_state.hpp"

namespace ardessa {

inline constexpr int kAutoCounts[] = {5, 10, 25, 50};

// Any touch, key or Back, or the app sent away, stops autoplay: no game
// follows the one under way.
constexpr bool interrupts_autoplay(bool touched, bool key, bool back, bool was_away) {
    return touched || key || back || was_away;
}

// A settled game that stops autoplay however many games are left: a big win
// or the jackpot.
bool stops_autoplay(int spots, int hits, int bet, long long paid);
// The same for the game just settled, of every card played: a card's
// jackpot or a big win of the whole game against its stake.
bool stops_autoplay(const GameState& s);

// A run of autoplay: the games still to play (the one under way included)
// and whether it was asked to stop after the one under way.
struct AutoplayRun {
    int left = 0;
    bool stopping = false;
};

// A count was chosen: `games` to play, the first starting now.
inline AutoplayRun begin_autoplay(int games) { return {games, false}; }

// The game under way has settled: one fewer left. True when another game
// follows it: none was asked to stop it, games are left and the game did
// not stop autoplay by itself.
bool autoplay_plays_on(AutoplayRun& run, const GameState& s);

}  // namespace ardessa
