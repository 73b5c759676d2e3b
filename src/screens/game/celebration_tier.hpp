// How big a show a settled game earns, and how long each show lasts.
#pragma once

#include "state/game_state.hpp"

namespace ardessa {

enum class CelebrationTier { None, Small, Big, Jackpot };

// The show for a game of `spots` marked and `hits` drawn that paid `paid`
// credits at `bet`: none for a loss or a game that paid back no more than its
// stake (see returns_no_more_than_stake), the jackpot's for a jackpot, big for a
// big win (see play/paytable.hpp), small for any other win.
CelebrationTier celebration_tier(int spots, int hits, int bet, long long paid);
// The same for the game that has just been settled; with several cards, of
// the whole game: none when it returned no more than its stake, the
// jackpot's when a card hit one, big for a big win against the stake.
CelebrationTier celebration_tier(const GameState& s);

// Frames a show lasts before it ends by itself; 0 for none.
int celebration_length(CelebrationTier tier);

}  // namespace ardessa
