// The fairness simulator's game loop beside the bare loop it is measured
// against, in one binary, one run: the same chunk of games, the same
// tallies, on one core. bench/sim_speed runs it and prints the ratio.
#include <benchmark/benchmark.h>

#include "bare_loop.hpp"
#include "simulation.hpp"

namespace {

using namespace ardessa;

// One chunk of games of `spots` numbers at a fresh table, the game's own
// rules and generator: games per second is the items rate.
void BM_SimulatorGames(benchmark::State& st) {
    const int spots = static_cast<int>(st.range(0));
    std::uint64_t games = 0;
    std::uint64_t seed = 1;
    for (auto _ : st) {
        const sim::Tally t = sim::play_chunk(spots, RngSeed::of_number(seed++), sim::kChunkGames);
        benchmark::DoNotOptimize(t.paid);
        games += t.games;
    }
    st.SetItemsProcessed(static_cast<std::int64_t>(games));
}
BENCHMARK(BM_SimulatorGames)->ArgName("spots")->Arg(2)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

// The same chunk by the bare loop.
void BM_BareLoop(benchmark::State& st) {
    const int spots = static_cast<int>(st.range(0));
    std::uint64_t games = 0;
    std::uint64_t seed = 1;
    for (auto _ : st) {
        const sim::Tally t = bench::bare_games(spots, seed++, sim::kChunkGames);
        benchmark::DoNotOptimize(t.paid);
        games += t.games;
    }
    st.SetItemsProcessed(static_cast<std::int64_t>(games));
}
BENCHMARK(BM_BareLoop)->ArgName("spots")->Arg(2)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
