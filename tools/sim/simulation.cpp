#include "simulation.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>
#include <vector>

#include "sim_cards.hpp"
#include "sim_table.hpp"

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
        const bool win = table.settle().win;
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
    const std::uint64_t chunks = (options.games + kChunkGames - 1) / kChunkGames;
    const std::uint64_t items = chunks * kSpotCounts;
    // The sums add up in any order; only the runs are joined in order, so
    // they alone are kept per chunk.
    std::vector<Runs> runs(items);

    std::uint64_t wanted = options.threads > 0 ? static_cast<std::uint64_t>(options.threads)
                                               : std::max(1U, std::thread::hardware_concurrency());
    wanted = std::min(wanted, std::max<std::uint64_t>(items, 1));  // no thread without a chunk
    const auto threads = static_cast<std::size_t>(wanted);
    std::vector<std::array<Tally, kSpotCounts>> sums(threads);

    // Item i is chunk i / 9 of spot count 2 + i % 9: the spot counts, whose
    // games cost about the same, are spread over the threads together.
    std::atomic<std::uint64_t> next{0};
    const auto work = [&](std::size_t thread) {
        for (std::uint64_t i = next.fetch_add(1, std::memory_order_relaxed); i < items;
             i = next.fetch_add(1, std::memory_order_relaxed)) {
            const int spots = kMinSpots + static_cast<int>(i % kSpotCounts);
            const std::uint64_t chunk = i / kSpotCounts;
            const std::uint64_t games = std::min(kChunkGames, options.games - chunk * kChunkGames);
            const RngSeed seed = stream_seed(options.seed, spots, chunk);
            Tally t = options.cards > 0 ? play_cards_chunk(spots, options.cards, seed, games)
                                        : play_chunk(spots, seed, games);
            runs[i] = t.runs;
            t.runs = {};
            sums[thread][i % kSpotCounts].add(t);
        }
    };
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (std::size_t k = 1; k < threads; ++k) {
        try {
            pool.emplace_back(work, k);
        } catch (const std::system_error&) {
            break;  // the threads there are share every chunk between them
        }
    }
    work(0);
    for (auto& th : pool) th.join();
    r.threads = static_cast<int>(pool.size() + 1);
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
