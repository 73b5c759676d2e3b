// The real binary: two copies on one data folder, a home that cannot be
// written, and the end of the app by a signal, all without losing a value.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/storage/ini_document.hpp"
#include "support/binary.hpp"

namespace ardessa {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::RunningGame;
using test::TempDir;

// Polls until `done` holds, a minute at most (a bound for a fault, not a
// pace: a loaded machine takes seconds to start a copy); whether it held.
bool eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Waits until the file exists: the first copy is up.
bool appears(const fs::path& p) {
    return eventually([&] { return fs::exists(p); });
}

double stored(const fs::path& save, const char* section, const char* key) {
    return IniDocument::parse(read_file(save)).read(section, key);
}

// Settles one game from the title screen (bet 1, numbers 1 to 5, top speed).
const char* kOneGame =
    "touch Play\nframes 2\ntouch Go\nframes 2\ntouch SpeedPick\nframes 1\ntouch SpeedPick\nframes 1\n"
    "touch BetOne\nframes 1\ntouch Normal1\nframes 1\ntouch Normal2\nframes 1\ntouch Normal3\nframes 1\n"
    "touch StartRoll\nframes 1\nuntil ispicking == 0 max 2000\n";

TEST(TwoCopies, TheSecondLeavesAtOnceAndTouchesNothing) {
    TempDir dir;
    const fs::path save = dir.path() / "savedata.ini";
    RunningGame a({"--headless", "--script", "-", "--data-dir", test::arg(dir.path()), "--seed", "3"});
    a.send(kOneGame);
    ASSERT_TRUE(appears(save));
    // What A is writing at this moment, as a second copy would find it.
    test::write_file(dir.path() / "savedata.ini.tmp-Zz9Yy8", "a save of A's under way");

    RunningGame b({"--headless", "--script", "-", "--data-dir", test::arg(dir.path())});
    b.send("touch Play\nframes 2\ntouch Go\nframes 2\ntouch OpenButtonLong\nframes 2\n");
    b.close_input();
    EXPECT_EQ(b.wait(), 75);
    EXPECT_NE(b.err().find("already open"), std::string::npos) << b.err();
    EXPECT_EQ(b.out(), "");
    EXPECT_TRUE(fs::exists(dir.path() / "savedata.ini.tmp-Zz9Yy8"));

    a.send("dump\nquit\n");
    a.close_input();
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(stored(save, "fakemoney", "wins") + stored(save, "fakemoney", "losses"), 1);  // A's game is there
    EXPECT_EQ(stored(save, "prefs", "showcredits"), 1);  // and B's touch is not

    // Once A has gone the folder is free, and A's leftover is cleared.
    RunningGame c({"--headless", "--script", "-", "--data-dir", test::arg(dir.path())});
    c.send("quit\n");
    c.close_input();
    EXPECT_EQ(c.wait(), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "savedata.ini.tmp-Zz9Yy8"));
}

TEST(NoDataFolder, AHomeThatCannotBeWrittenNeverPutsTheSaveInTheWorkingFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "the per-user folder is the system's own (its AppData), which no variable moves";
#endif
    TempDir cwd;
    // Nothing can be made under /proc, even by root.
    RunningGame g({"--headless", "--script", "-"},
                  {"XDG_DATA_HOME=/proc/ardessa-none", "HOME=/proc/ardessa-none"}, cwd.path().string());
    g.send(kOneGame);
    g.send("quit\n");
    g.close_input();
    EXPECT_EQ(g.wait(), 0);
    EXPECT_NE(g.err().find("playing from memory"), std::string::npos) << g.err();
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd.path()), fs::directory_iterator()), 0);
}

// On Windows the system's ask is the console's Ctrl+Break (or its close, a
// log-off, a shutdown), which the game takes for SIGTERM.
#ifdef _WIN32
constexpr int kEndings[] = {SIGTERM};
#else
constexpr int kEndings[] = {SIGTERM, SIGINT, SIGHUP};
#endif

TEST(Termination, ASignalEndsTheGameWithEverySaveWritten) {
    for (const int sig : kEndings) {
        SCOPED_TRACE(sig);
        TempDir dir;
        const fs::path save = dir.path() / "savedata.ini";
        RunningGame g({"--headless", "--script", "-", "--data-dir", test::arg(dir.path()), "--seed", "5"});
        g.send(kOneGame);
        g.send("dump\n");  // once it is printed, the game has been settled in memory
        ASSERT_TRUE(eventually([&] { return !g.out().empty(); })) << "no dump came\n" << g.err();
        // It is waiting for the next line of its script.
        if (!g.signal(sig)) GTEST_SKIP() << "no console here to send its control event through (wine gives none)";
        EXPECT_EQ(g.wait(), 128 + sig);
        EXPECT_EQ(stored(save, "fakemoney", "wins") + stored(save, "fakemoney", "losses"), 1);
        EXPECT_EQ(stored(save, "prefs", "firstlaunch"), 1);
    }
}

}  // namespace
}  // namespace ardessa
