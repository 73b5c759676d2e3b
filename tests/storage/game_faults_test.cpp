// A whole game with one file call failing at each point where the game
// writes: play goes on from memory, and once the device is well again the
// save file and the record of games are exactly those of a game with no
// fault at all.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "play/play_fixture.hpp"
#include "support/faulty_file_system.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    std::string save;
    std::deque<std::string> record;
    std::vector<std::string> files;  // every name in the data folder
};

// Enters the game screen, arms `fault` (if any) for the game alone, plays
// one game to its settlement, then lets the device recover and restarts.
Outcome play_one_game(FaultyFileSystem& files, const FaultyFileSystem::Rule* fault, double* credit_seen = nullptr) {
    HarnessOptions o;
    o.files = &files;
    Table t(o);
    t.ready(2, {1, 2, 3, 4, 5});
    t.h.storage().flush();
    if (fault) files.add(*fault);
    t.tap("StartRoll");
    for (int i = 0; i < 2000 && t.s().ispicking == 1; ++i) t.h.frames(1);
    EXPECT_EQ(t.s().ispicking, 0);
    if (credit_seen) *credit_seen = t.s().credit;
    t.h.storage().flush();
    files.clear();
    t.h.restart();
    Outcome out{t.h.save_text(), t.h.history().lines(), {}};
    for (const auto& e : fs::directory_iterator(t.h.save_path().parent_path()))
        out.files.push_back(e.path().filename().string());
    std::sort(out.files.begin(), out.files.end());
    return out;
}

TEST(GameFaults, AFaultAtAnyWriteOfAGameLosesNothingOnceTheDeviceRecovers) {
    FaultyFileSystem counting;
    double credit = 0;
    const Outcome clean = play_one_game(counting, nullptr, &credit);
    ASSERT_EQ(clean.record.size(), 1u);

    // The calls one game makes, counted on a run with no fault (the restart's
    // own calls come after the game's, so counting them too does no harm).
    struct Kind {
        const char* name;
        Call call;
        int error;
    } kinds[] = {
        {"temporary file", Call::Mkstemp, ENOSPC}, {"write", Call::Write, ENOSPC}, {"flush", Call::Fsync, EIO},
        {"close", Call::Close, EIO},           {"rename", Call::Rename, EIO},   {"folder flush", Call::FsyncFolder, EIO},
        {"open", Call::Open, EACCES},
    };
    int faults = 0;
    for (const Kind& k : kinds) {
        const int calls = counting.count(k.call);
        ASSERT_GT(calls, 0) << k.name;
        for (int skip = 0; skip < calls; ++skip) {
            SCOPED_TRACE(std::string(k.name) + " call " + std::to_string(skip + 1));
            FaultyFileSystem files;
            const FaultyFileSystem::Rule fault{.call = k.call, .error = k.error, .skip = skip, .times = 1};
            double seen = 0;
            const Outcome got = play_one_game(files, &fault, &seen);
            EXPECT_EQ(seen, credit);  // play went on from memory
            EXPECT_EQ(got.save, clean.save);
            EXPECT_EQ(got.record, clean.record);
            EXPECT_EQ(got.files, clean.files);  // no temporary file left
            ++faults;
        }
    }
    EXPECT_GT(faults, 20);
}

}  // namespace
}  // namespace ardessa::test
