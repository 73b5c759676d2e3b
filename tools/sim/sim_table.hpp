// One seat at the table: a game state and a generator of their own, the
// numbers chosen by the game's Quick Pick, and every game drawn and paid
// with the game's own rules, without the frames between them. The player's
// money and statistics, which nothing the simulator reports depends on and
// which take none of the generator's numbers, are not kept: no stake is
// taken and no win booked.
#pragma once

#include <cstdint>

#include "play/draw.hpp"
#include "play/paytable.hpp"
#include "state/game_state.hpp"
#include "state/rng.hpp"

namespace ardessa::sim {

class SimTable {
public:
    // A player who has just entered the game screen with $500 at 1 cent a
    // credit, bet 1 credit and asked for `spots` numbers by Quick Pick, with
    // a generator seeded with `seed` (or as the game's `--seed seed` seeds it).
    SimTable(int spots, const RngSeed& seed);
    SimTable(int spots, std::uint64_t seed) : SimTable(spots, RngSeed::of_number(seed)) {}

    // The same player who marked the numbers 1 to `spots` by touching them:
    // the generator is not used before the first START, so the draws are the
    // game's own for that seed, game after game.
    static SimTable marked_by_hand(int spots, const RngSeed& seed);

    // The draw of START: the last game's board back to its marks, as for
    // every further game of a visit (the first is fresh already), and the
    // twenty balls. Afterwards `state().z` holds them in drawn order and
    // `state().hit` the hits.
    void draw() {
        reset_board_for_repeat(s_);
        draw_all(s_, rng_);
    }
    // The game's pay for its spots and hits at its bet into `state().paid`,
    // and the drawn list emptied for the next draw, as the close of a game
    // empties it. Whether the game won.
    bool settle() {
        s_.paid = pays(s_.bet, s_.numberspicked, s_.hit);
        clear_drawn(s_);
        return multiplier(s_.numberspicked, s_.hit).has_value();
    }

    const GameState& state() const { return s_; }
    Rng& rng() { return rng_; }

private:
    SimTable(int spots, const RngSeed& seed, bool quick_pick);

    GameState s_;
    Rng rng_;
};

}  // namespace ardessa::sim
