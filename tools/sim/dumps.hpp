// What the standard batteries read: the game's generator's raw output, and
// games' draws, written to a file (standard output) as bytes.
#pragma once

#include <cstdint>
#include <cstdio>

#include "state/rng_seed.hpp"

namespace ardessa::sim {

// How a dump ended.
enum class DumpEnd {
    Written,        // every byte handed to the file (its flush and close are the caller's)
    ReaderStopped,  // the reader closed the pipe: it has read what it wanted
    Failed,         // the file could not be written, said on standard error
};

// `words` 64-bit words of the generator seeded with `seed`, little-endian:
// its keystream bytes in order.
DumpEnd dump_raw(std::uint64_t words, const RngSeed& seed, std::FILE* out);

// The draws of `games` games at a table seeded with `seed` whose player
// marked 1 to 10 by hand and touches START again and again: 20 bytes a game,
// each a number drawn (1 to 80), in the order drawn. The game's own rules and
// draws.
DumpEnd dump_draws(std::uint64_t games, const RngSeed& seed, std::FILE* out);

}  // namespace ardessa::sim
