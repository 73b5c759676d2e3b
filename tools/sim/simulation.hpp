// Plays many games of every spot count on every core with the game's own
// rules, reproducibly: the games of a spot count are cut into chunks of a
// fixed size, each played at its own table whose generator reads a stream
// of its own under the run's key (the spot count and the chunk's place name
// the stream), so the tallies do not depend on how many threads share the
// chunks.
#pragma once

#include <array>
#include <cstdint>

#include "play/paytable.hpp"
#include "state/rng_seed.hpp"
#include "sim_tally.hpp"

namespace ardessa::sim {

inline constexpr int kSpotCounts = kMaxSpots - kMinSpots + 1;
// Games per chunk: part of what a seed means, like the seed itself.
inline constexpr std::uint64_t kChunkGames = 1 << 16;
// The chunks of `games` games, the last one shorter when they do not divide.
constexpr std::uint64_t chunks_of(std::uint64_t games) { return (games + kChunkGames - 1) / kChunkGames; }

// The most games per spot count one run plays (ten billion: about half an
// hour on fifteen cores), so that no sum can overflow.
inline constexpr std::uint64_t kMaxGames = 10'000'000'000ULL;
static_assert(kMaxGames / kChunkGames < (std::uint64_t{1} << 48), "a chunk's place must fit below its stream's spot count");

struct SimOptions {
    std::uint64_t games = 1'000'000;  // per spot count
    std::uint64_t seed = 1;
    int threads = 0;  // 0: one per core
    // 0: the classic game, one card; 1 to kMaxCards: that many cards, each
    // marked at random for every game, on one draw (the multi-card screen's rules).
    int cards = 0;
};

// The seed of the generator of chunk `chunk` of spot count `spots`: the key
// of `--seed seed`, on stream spots * 2^48 + chunk. The game itself plays
// stream 0, so no chunk replays another's draws or the game's.
RngSeed stream_seed(std::uint64_t seed, int spots, std::uint64_t chunk);

// `games` games of `spots` numbers at a fresh table whose generator is
// seeded with `seed`: Quick Pick once, then START with the same numbers,
// again and again.
Tally play_chunk(int spots, const RngSeed& seed, std::uint64_t games);

struct SimResult {
    std::uint64_t games = 0;  // per spot count
    std::uint64_t seed = 0;
    int threads = 0;                         // threads that played
    double seconds = 0;                      // wall time of the play
    int cards = 0;                           // cards on each draw (0: the classic game's one)
    std::array<Tally, kSpotCounts> spots{};  // 2 to 10 spots
};

SimResult simulate(const SimOptions& options);

}  // namespace ardessa::sim
