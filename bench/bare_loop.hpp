// The yardstick of the simulator's speed: the least work that plays the same
// games and keeps the same tallies, with none of the game's rules. Twenty of
// eighty by a partial Fisher-Yates shuffle with xoshiro256** and Lemire's
// unbiased bounded draw, hits by a bitmask and popcount, the paytable, and
// every tally of the simulator's report (games, wins, paid and its squares,
// the hits, the count of every number, the runs).
#pragma once

#include <cstdint>

#include "sim_tally.hpp"

namespace ardessa::bench {

// `games` games of `spots` numbers (1 to spots marked) from a generator
// seeded with `seed`.
sim::Tally bare_games(int spots, std::uint64_t seed, std::uint64_t games);

}  // namespace ardessa::bench
