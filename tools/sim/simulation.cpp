#include "simulation.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

#include "sim_cards.hpp"
#include "sim_table.hpp"
#include "work_pool.hpp"

namespace ardessa::sim {

RngSeed stream_seed(std::uint64_t seed, int spots, std::uint64_t chunk) {
    RngSeed s = RngSeed::of_number(seed);
    s.stream = static_cast<std::uint64_t>(spots) << 48 | chunk;  // chunks stay below 2^48 (kMaxGames)
    return s;
}

Tally play_chunk(int spots, const RngSeed& seed, std::uint64_t games) {
    Tally t;
    SimTable table(spots, seed);
    const GameState& s = table.state();
    for (std::uint64_t g = 0; g < games; ++g) {
        table.draw();
        for (int i = 1; i <= kBalls; ++i) ++t.numbers[static_cast<std::size_t>(s.z[static_cast<std::size_t>(i)] - 1)];
        ++t.hits[static_cast<std::size_t>(s.hit)];
        const bool win = table.settle();
        const auto paid = static_cast<std::uint64_t>(s.paid);
        t.paid += paid;
        t.paid_squares += paid * paid;
        t.wins += win ? 1 : 0;
        t.runs.add(win);
    }
    t.games = games;
    return t;
}

SimResult simulate(const SimOptions& options) {
    SimResult r;
    r.games = options.games;
    r.seed = options.seed;
    r.cards = options.cards;
    const std::uint64_t chunks = chunks_of(options.games);
    const std::uint64_t items = chunks * kSpotCounts;
    // The sums add up in any order; only the runs are joined in order, so
    // they alone are kept per chunk.
    std::vector<Runs> runs(items);

    const std::size_t threads = threads_for(options.threads, items);
    std::vector<std::array<Tally, kSpotCounts>> sums(threads);

    // Item i is chunk i / 9 of spot count 2 + i % 9: the spot counts, whose
    // games cost about the same, are spread over the threads together.
    const auto work = [&](std::size_t thread, std::uint64_t i) {
        const int spots = kMinSpots + static_cast<int>(i % kSpotCounts);
        const std::uint64_t chunk = i / kSpotCounts;
        const std::uint64_t games = std::min(kChunkGames, options.games - chunk * kChunkGames);
        const RngSeed seed = stream_seed(options.seed, spots, chunk);
        Tally t = options.cards > 0 ? play_cards_chunk(spots, options.cards, seed, games) : play_chunk(spots, seed, games);
        runs[i] = t.runs;
        t.runs = {};
        sums[thread][i % kSpotCounts].add(t);
    };
    const auto start = std::chrono::steady_clock::now();
    r.threads = share_items(items, threads, work);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const auto& per_thread : sums)
        for (std::size_t k = 0; k < per_thread.size(); ++k) r.spots[k].add(per_thread[k]);
    for (std::uint64_t i = 0; i < items; ++i) {
        Runs& total = r.spots[i % kSpotCounts].runs;
        total = Runs::join(total, runs[i]);
    }
    return r;
}

}  // namespace ardessa::sim
