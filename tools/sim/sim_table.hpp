// One seat at the table: a game state and a generator of their own, the
// numbers chosen by the game's Quick Pick, and every game played with the
// game's own rules for START, the draw and settlement, without the frames
// between them.
#pragma once

#include <cstdint>

#include "play/draw.hpp"
#include "play/settlement.hpp"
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

    // START and the whole draw: afterwards `state().z` holds the twenty
    // numbers in drawn order and `state().hit` the hits.
    void draw() {
        start_game(s_);
        draw_all(s_, rng_);
    }
    // Settlement and the close of the game (which empties the drawn list).
    SettleOutcome settle() {
        const SettleOutcome out = settle_game(s_);
        close_game(s_);
        return out;
    }

    const GameState& state() const { return s_; }
    Rng& rng() { return rng_; }

private:
    SimTable(int spots, const RngSeed& seed, bool quick_pick);

    GameState s_;
    Rng rng_;
};

}  // namespace ardessa::sim
