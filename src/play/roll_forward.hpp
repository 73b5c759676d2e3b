// The record of games is the save's journal: a settled game reaches the
// record first and the save after it, so a kill or a power cut between the
// two leaves a trailing record the save does not count yet. Start-up plays
// such records again, through the same rules a game is played by, and the
// save takes what they did (the save is the checkpoint, the record redoes).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/services.hpp"
#include "play/game_record.hpp"
#include "state/game_state.hpp"
#include "state/save_key.hpp"

namespace ardessa {

struct RollForward {
    int games = 0;  // records played again
    // Games cut off mid-draw whose stake the save did not hold yet, taken
    // again (they count as no game).
    int cut_off = 0;
    // The keys those games changed, in the order the live game would first
    // have written them (a key new to the file goes to the end of its section).
    std::vector<SaveKey> keys;
    // Why trailing records were left alone (empty when none were).
    std::string left_alone;
    // The save had not kept the starting grant (a fresh install's first
    // save lost, its record not): the record begins the player's history, so
    // the grant is taken as given and its keys are among `keys`.
    bool granted = false;
};

// Plays again, in order, the records at the end of `records` that carry on
// from the games `s` counts: the first one's sequence number is the count
// plus its games, each next one carries on from the last, and the first
// one's money is that of the state, before START or after its stake. Each is
// played as it was: START's stake (and top-up) from its money before, its
// draw on its marks, then settlement; it must end with its money after.
// Preferences and everything not in the save stay as they are.
//
// A state that has not had the starting grant and counts no game, with a
// record that begins with the first game from the grant's money, is a
// player whose first save was lost: the grant is given and the games played
// from there.
RollForward roll_forward(GameState& s, std::span<const GameRecord> records);

// At start-up: rolls the save forward from the record's trailing games (the
// games its lines hold, the oldest first) and writes what they changed as
// one group. Says in the log what it did.
void roll_forward_save(GameState& s, Storage& storage, std::span<const GameRecord> records);

}  // namespace ardessa
