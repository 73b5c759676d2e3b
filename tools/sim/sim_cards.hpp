// A seat at the multi-card screen: several cards on one draw, each marked by
// the game's own Quick Pick afresh for every game, played with the game's own
// rules for START, the draw and settlement of cards, without the frames.
#pragma once

#include <cstdint>

#include "play/cards.hpp"
#include "state/game_state.hpp"
#include "state/rng.hpp"
#include "sim_tally.hpp"

namespace ardessa::sim {

class CardsTable {
public:
    // A player who has just entered the multi-card screen with $500 at 1
    // cent a credit and bet 1 credit on each of `cards` cards of `spots`
    // numbers, with a generator seeded with `seed`.
    CardsTable(int spots, int cards, const RngSeed& seed);

    // A re-bet, Quick Pick on every card in turn, START, the whole draw and
    // settlement: afterwards each card holds its hits and its pay, `state().z`
    // is empty again and `state().paid` is the sum.
    void play();

    const GameState& state() const { return s_; }
    // The twenty numbers of the last draw, in drawn order.
    const std::array<int, kBalls + 1>& drawn() const { return drawn_; }

private:
    GameState s_;
    Rng rng_;
    int spots_;
    std::array<int, kBalls + 1> drawn_{};
};

// `games` games of `cards` cards of `spots` numbers at a fresh table.
Tally play_cards_chunk(int spots, int cards, const RngSeed& seed, std::uint64_t games);

}  // namespace ardessa::sim
