// How long one frame of the game takes on the headless backend (the logic
// and the draw list, without rasterising): each screen at rest and the
// busiest moments (moments.hpp), the game screen during a draw at the
// fastest speed, and a jackpot's show.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game.hpp"
#include "moments.hpp"
#include "platform/headless/headless.hpp"
#include "platform/storage/ini_storage.hpp"
#include "screens/game/celebration.hpp"
#include "screens/game/start_roll.hpp"
#include "screens/rooms.hpp"

namespace {

using namespace ardessa;

// Starts a ten-spot game at the fastest speed and keeps replaying it.
void BM_FrameDuringDraw(benchmark::State& st) {
    bench::Session s;
    s.ready_ten_spot();
    long long frames = 0;
    for (auto _ : st) {
        if (s.game->state().ispicking == 0) s.touch("StartRoll");
        else s.game->run_frame({});
        benchmark::DoNotOptimize(s.game->draw_list().commands().size());
        ++frames;
    }
    st.counters["draw_commands"] = static_cast<double>(s.game->draw_list().commands().size());
    st.SetItemsProcessed(frames);
}
BENCHMARK(BM_FrameDuringDraw);

// The game screen after a ten-spot jackpot at the fastest speed: every draw
// hits the ten marked numbers.
struct JackpotTable : bench::Session {
    JackpotTable() {
        ready_ten_spot(false);
        auto next = std::make_shared<int>(0);
        game->room().find_as<StartRoll>("StartRoll")->set_number_source([next] { return (*next)++ % 20 + 1; });
    }
    const Celebration& show() const { return *game->room().find_as<Celebration>(kCelebrationName); }
    void play() {
        game->state().credit = 1000;
        touch("StartRoll");
        while (game->state().ispicking == 1) frames(1);
    }
};

// Frames of the jackpot's show, the busiest one; the draws between them are not timed.
void BM_FrameDuringJackpotShow(benchmark::State& st) {
    JackpotTable t;
    long long frames = 0;
    for (auto _ : st) {
        if (t.show().tier() == CelebrationTier::None) {
            st.PauseTiming();
            t.play();
            st.ResumeTiming();
        }
        t.game->run_frame({});
        benchmark::DoNotOptimize(t.game->draw_list().commands().size());
        ++frames;
    }
    st.counters["draw_commands"] = static_cast<double>(t.game->draw_list().commands().size());
    st.SetItemsProcessed(frames);
}
BENCHMARK(BM_FrameDuringJackpotShow);

// The same screen once the show is over: ten hits glowing, nothing else moving.
void BM_FrameSettledAfterTheShow(benchmark::State& st) {
    JackpotTable t;
    t.play();
    while (t.show().tier() != CelebrationTier::None) t.frames(1);
    for (auto _ : st) {
        t.game->run_frame({});
        benchmark::DoNotOptimize(t.game->draw_list().commands().size());
    }
    st.counters["draw_commands"] = static_cast<double>(t.game->draw_list().commands().size());
}
BENCHMARK(BM_FrameSettledAfterTheShow);

// One frame of each moment, going on as it does.
void headless_frame(benchmark::State& st, bench::Moment m) {
    bench::Session s;
    s.go_to(m);
    for (auto _ : st) {
        s.step(m);
        benchmark::DoNotOptimize(s.game->draw_list().commands().size());
    }
    st.counters["draw_commands"] = static_cast<double>(s.game->draw_list().commands().size());
    st.SetItemsProcessed(st.iterations());
}

const bool moments_registered = [] {
    for (bench::Moment m : bench::all_moments())
        benchmark::RegisterBenchmark((std::string("Headless/") + bench::moment_name(m)).c_str(), headless_frame, m);
    return true;
}();

// The frame a touch enters a screen that reads the 200 recorded games: the
// recall from the statistics, the numbers drawn from the recall (each parses
// the record once, on entry). The way back is not timed.
void enter_screen(benchmark::State& st, const char* from, const char* button, const char* to, const char* back) {
    bench::Session s;
    s.go_to(bench::Moment::NumbersAtRest);
    s.touch("NumbersBack");
    s.frames(2);
    if (std::string(from) == "StatsRoom") {
        s.touch("RecallBack");
        s.frames(2);
    }
    for (auto _ : st) {
        s.touch(button);
        st.PauseTiming();
        if (s.game->room().name() != to) {
            st.SkipWithError("the touch did not enter the screen");
            break;
        }
        s.touch(back);
        s.frames(1);
        st.ResumeTiming();
    }
}
void BM_EnterRecallWith200Games(benchmark::State& st) {
    enter_screen(st, "StatsRoom", "RecallButton", "RecallRoom", "RecallBack");
}
BENCHMARK(BM_EnterRecallWith200Games);
void BM_EnterNumbersWith200Games(benchmark::State& st) {
    enter_screen(st, "RecallRoom", "NumbersButton", "NumbersRoom", "NumbersBack");
}
BENCHMARK(BM_EnterNumbersWith200Games);

void BM_TitleScreenFrame(benchmark::State& st) {
    bench::Session s;
    for (auto _ : st) {
        s.game->run_frame({});
        benchmark::DoNotOptimize(s.game->draw_list().commands().size());
    }
}
BENCHMARK(BM_TitleScreenFrame);

}  // namespace

BENCHMARK_MAIN();
