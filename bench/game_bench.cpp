// Whole games: the real game on the headless backend, START to settlement
// at the fastest speed, as the script driver and the tests run it. (The
// fairness simulator's game loop is measured in sim_bench.cpp.)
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


}  // namespace
