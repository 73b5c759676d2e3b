// What saving costs the frame. The frame that takes a stake and the frame
// that settles a game each hand a save to the writer; with the disk made
// slow (every fsync waits 50 ms, as a busy phone's flash can), the frame
// must not notice. Inline writes (the old way) are measured beside it.
// Also: one durable save on this disk, and the start-up read of a 50 MB
// save file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "game/game.hpp"
#include "moments.hpp"
#include "platform/headless/headless.hpp"
#include "platform/storage/durable_file.hpp"
#include "platform/storage/ini_storage.hpp"
#include "platform/storage/save_writer.hpp"
#include "screens/rooms.hpp"
#include "state/save_file.hpp"

namespace {

using namespace ardessa;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The real file calls, but every flush to disk takes 50 ms more.
class SlowDisk final : public ForwardingFileSystem {
public:
    int fsync(int fd) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ForwardingFileSystem::fsync(fd);
    }
};

// range(0): 0 the writer thread, 1 inline. range(1): 0 the START frame, 1 the settling frame.
// The time one frame takes, input and all.
double timed_frame(Game& game, const FrameInput& in) {
    const auto t0 = Clock::now();
    game.run_frame(in);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

FrameInput touch_on(const Game& game, const char* name) {
    const Box b = game.room().find(name)->bbox();
    FrameInput in;
    in.touches.push_back({(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2});
    return in;
}

void BM_FrameThatSaves(benchmark::State& st) {
    SlowDisk disk;
    const auto mode = st.range(0) == 0 ? SaveWriter::Mode::Background : SaveWriter::Mode::Inline;
    const bool settle = st.range(1) == 1;
    bench::Session s({.writer = mode, .files = &disk});
    s.ready_ten_spot();
    s.writer().flush();
    for (auto _ : st) {
        GameState& g = s.game->state();
        if (!settle) {
            st.SetIterationTime(timed_frame(*s.game, touch_on(*s.game, "StartRoll")));
            while (g.ispicking == 1) s.frame();
        } else {
            s.touch("StartRoll");
            while (g.gameover == 0) s.frame();
            st.SetIterationTime(timed_frame(*s.game, {}));  // settlement runs in this frame
        }
        s.writer().flush();  // outside the timing: the next game starts with an idle disk
    }
    st.counters["saves"] = static_cast<double>(s.writer().writes());
}
BENCHMARK(BM_FrameThatSaves)
    ->ArgNames({"inline", "settle"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(8);

// One durable save of a whole save file on this machine's disk.
void BM_DurableSave(benchmark::State& st) {
    const fs::path dir = fs::temp_directory_path() / ("ardessa-save-bench-d-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string text = "[prefs]\ndenom=1\nmusic=1\nsound=1\ntheme=1\nspeedpick=3\nshowcredits=1\nfirstlaunch=7\n";
    text += "[fakemoney]\ncredit=512.37\noverall=12.37\nwins=41\nlosses=380\nbestwin=250\nzerohits=77\n[stats]\n";
    for (int k = 2; k <= 10; ++k) text += "ball" + std::to_string(k) + "=-3.5\n";
    std::string error;
    for (auto _ : st)
        if (!replace_file(posix_file_system(), dir / "savedata.ini", text, 0644, error)) st.SkipWithError(error.c_str());
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMicrosecond);

// Start-up on a 50 MB save file of five million short lines: read piece by
// piece, the game's keys kept, the file kept aside and rewritten small.
void BM_LoadLargeSave(benchmark::State& st) {
    const fs::path dir = fs::temp_directory_path() / ("ardessa-save-bench-l-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path big = dir / "big.ini";
    {
        std::string t = "[prefs]\ndenom=5\n[fakemoney]\ncredit=123.45\n[junk]\n";
        t.reserve(52 << 20);
        for (int i = 0; t.size() < 50'000'000; ++i) t += "k" + std::to_string(i % 100000) + "=1\n";
        std::ofstream(big, std::ios::binary) << t;
    }
    SaveWriter writer(SaveWriter::Mode::Inline);
    IniOptions o;
    o.keys = SaveFile::key_pairs();
    for (auto _ : st) {
        st.PauseTiming();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path() != big) fs::remove(e.path(), ec);
        fs::copy_file(big, dir / "savedata.ini", ec);
        st.ResumeTiming();
        IniStorage s(dir / "savedata.ini", writer, o);
        benchmark::DoNotOptimize(s.read("fakemoney", "credit"));
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_LoadLargeSave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
