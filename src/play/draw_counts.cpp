#include "play/draw_counts.hpp"

#include <cmath>

namespace ardessa {
namespace {

constexpr double kDrawnShare = static_cast<double>(kBalls) / kNumbers;

}  // namespace

DrawCounts count_draws(std::span<const GameRecord> games) {
    DrawCounts out;
    for (const GameRecord& g : games) {
        if (g.interrupted) continue;  // a draw cut short is no whole draw to count
        ++out.games;
        // A read record's draw is twenty distinct numbers of 1 to 80; a made-up one may not be.
        for (const int d : g.drawn)
            if (d >= 1 && d <= kNumbers) ++out.times[static_cast<std::size_t>(d)];
    }
    return out;
}

double expected_times(std::uint64_t games) { return static_cast<double>(games) * kDrawnShare; }

double deviation(std::uint64_t times, std::uint64_t games) {
    if (games == 0) return 0;
    const double sd = std::sqrt(static_cast<double>(games) * kDrawnShare * (1 - kDrawnShare));
    return (static_cast<double>(times) - expected_times(games)) / sd;
}

std::optional<ChiSquare> test_of_counts(const DrawCounts& counts) {
    if (counts.games < kFewestGamesTested) return std::nullopt;
    return uniformity_of_numbers(std::span(counts.times).subspan(1), counts.games);
}

}  // namespace ardessa
