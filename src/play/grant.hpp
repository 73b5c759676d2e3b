// The starting grant: a new player is given $500 of play money on the first
// visit of the statistics screen, once in the life of a save file.
#pragma once

#include "state/game_state.hpp"

namespace ardessa {

inline constexpr long long kStartingGrantCents = 50000;  // $500

enum class Grant {
    NotDue,    // the player has had it (or is a returning one)
    Withheld,  // a save file is there but could not be read: this may be a returning player
    Given,     // firstlaunch is 1 and the money at least the grant: credit and firstlaunch are to be saved
};

// The grant, due while `firstlaunch` is 0. It never takes money away: money
// already above it stays.
Grant give_starting_grant(GameState& s, bool save_readable);

}  // namespace ardessa
