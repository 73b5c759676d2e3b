// A process that ends through exit() from deep inside a library (Xlib ends
// the game so when the display goes away), past main's own finish, still
// writes what the save writer holds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/save_setup.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

// The real calls, but each flush takes long enough that an exit right after
// a save is handed over comes before the writer is done.
class SlowFlush final : public ForwardingFileSystem {
public:
    int fsync(int fd) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return ForwardingFileSystem::fsync(fd);
    }
};

TEST(ExitDeathTest, AnExitFromInsideALibraryStillWritesWhatTheWriterHolds) {
    test::TempDir dir;
    const auto save_then_exit = [&] {
        SlowFlush files;
        SaveSetup save(dir.path().string(), SaveWriter::Mode::Background, files);
        const SaveValue group[] = {{"fakemoney", "credit", 123}, {"stats", "overall", 4}};
        save.storage().write_group(group);
        std::exit(3);
    };
    EXPECT_EXIT(save_then_exit(), ::testing::ExitedWithCode(3), "");
    IniStorage back(dir.path() / "savedata.ini");
    EXPECT_EQ(back.read("fakemoney", "credit"), 123);
    EXPECT_EQ(back.read("stats", "overall"), 4);
}

}  // namespace
}  // namespace ardessa
