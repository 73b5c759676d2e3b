// Whole games: the real game on the headless backend, START to settlement
// at the fastest speed, as the script driver and the tests run it; and the
// fairness simulator's game loop, which plays the same rules without frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "game/game.hpp"
#include "platform/headless/headless.hpp"
#include "platform/storage/ini_storage.hpp"
#include "screens/rooms.hpp"
#include "moments.hpp"
#include "simulation.hpp"

namespace {

using namespace ardessa;

// A ten-spot game at the fastest speed, again and again: games per second
// is the items rate.
void BM_HeadlessGame(benchmark::State& st) {
    bench::Session t({.on_disk = st.range(0) == 1});
    t.ready_ten_spot();
    long long frames = 0, games = 0;
    for (auto _ : st) {
        frames += t.play();
        ++games;
    }
    st.SetItemsProcessed(games);
    st.counters["frames_per_game"] = static_cast<double>(frames) / static_cast<double>(games);
}
// On disk each game hands two saves to the writer thread: timed by the wall clock.
BENCHMARK(BM_HeadlessGame)->ArgName("on_disk")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The simulator's loop: one chunk of games of `spots` numbers, on one thread.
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

}  // namespace
