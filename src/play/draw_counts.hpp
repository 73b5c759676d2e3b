// How often each number came up in the recorded games, against how often a
// fair draw brings it up, and the chi-square test of those counts: the
// figures of the player's view of past draws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "play/chi_square.hpp"
#include "play/game_record.hpp"
#include "state/game_state.hpp"

namespace ardessa {

struct DrawCounts {
    std::uint64_t games = 0;
    std::array<std::uint64_t, kNumbers + 1> times{};  // by the number itself; 0 unused
};

DrawCounts count_draws(std::span<const GameRecord> games);

// The times a number is expected to come up in `games` fair games: 20 of 80
// in every one.
double expected_times(std::uint64_t games);

// How far `times` in `games` games lies from that, in standard deviations of
// one number's count (games x 1/4 x 3/4); 0 with no games.
double deviation(std::uint64_t times, std::uint64_t games);

// The fewest games whose counts the test can judge: every number expected at
// least five times, as a chi-square test asks of its cells.
inline constexpr std::uint64_t kFewestGamesTested = 5 * kNumbers / kBalls;

// The test of the 80 counts against a fair draw (uniformity_of_numbers, as
// the simulator runs it); none with fewer games than kFewestGamesTested.
std::optional<ChiSquare> test_of_counts(const DrawCounts& counts);

}  // namespace ardessa
