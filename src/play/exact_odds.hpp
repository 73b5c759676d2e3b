// The exact odds of the game: of the C(80, 20) equally likely draws, how many
// give h hits on s marked numbers (the hypergeometric distribution), and the
// chance of a win and the return to player that the paytable makes of them.
// The one source of every exact figure: the simulator's report, its --exact
// output and whatever screen shows the odds all ask here.
#pragma once

#include <array>
#include <cstdint>

#include "play/paytable.hpp"
#include "state/game_state.hpp"

namespace ardessa {

// C(n, k) for 0 <= n <= 80 and 0 <= k <= 20, exactly (0 outside that range).
std::uint64_t choose(int n, int k);

// Every draw of 20 numbers out of 80: C(80, 20).
std::uint64_t all_draws();

// How many of those draws give `hits` hits on `spots` marked numbers:
// C(spots, hits) * C(80 - spots, 20 - hits).
std::uint64_t hit_ways(int spots, int hits);

// hit_ways / all_draws.
double hit_probability(int spots, int hits);

// A fraction in lowest terms (0/1 for none).
struct Fraction {
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;
    double value() const;
    friend bool operator==(const Fraction&, const Fraction&) = default;
};

// The chance of `hits` hits on `spots` numbers, in lowest terms.
Fraction hit_chance(int spots, int hits);
// The chance that a game of `spots` numbers is a win (reaches the lowest
// paying count of hits), in lowest terms.
Fraction win_chance(int spots);
// The chance that a game of `spots` numbers pays back more than it staked,
// in lowest terms: a win less the games that only give the bet back (see
// returns_no_more_than_stake).
Fraction gain_chance(int spots);
// The exact return as a fraction: sum over hits of multiplier * hit_ways,
// over all_draws (bet 1).
Fraction exact_return(int spots);

// The return to player, as a fraction of the bet: the mean payout of one game.
double exact_rtp(int spots);
// The standard deviation of one game's payout, in bets.
double exact_payout_sd(int spots);
// The chance that a game is a win.
double exact_win_probability(int spots);

// Every figure of one spot count, as a table of odds shows it.
struct HitOdds {
    int hits = 0;
    int multiplier = 0;  // 0: this count of hits pays nothing
    std::uint64_t ways = 0;
    Fraction chance;
};
struct SpotOdds {
    int spots = 0;
    int lines = 0;  // hits 0 to spots: spots + 1 lines
    std::array<HitOdds, kMaxSpots + 1> by_hits{};
    Fraction win;
    Fraction gain;  // more than the stake back
    Fraction rtp;
};
SpotOdds spot_odds(int spots);

}  // namespace ardessa
