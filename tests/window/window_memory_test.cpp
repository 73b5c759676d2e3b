// The window's place between launches, in its file: read once, written
// through the save writer once the window holds still, a damaged file
// ignored (with a line in the log) and replaced, and a path that is not a
// plain file never written over.
#include "platform/sdl/window_memory.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/harness.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

class WindowMemoryTest : public ::testing::Test {
protected:
    fs::path file() const { return dir_.path() / WindowMemory::kFileName; }
    TempDir dir_;
    SaveWriter writer_{SaveWriter::Mode::Inline};
};

TEST_F(WindowMemoryTest, APlaceIsWrittenOnceTheWindowHoldsStill) {
    WindowMemory memory(file(), &writer_);
    EXPECT_FALSE(memory.recall());
    const WindowPlace a{100, 50, 1000, 700, false}, b{110, 55, 1000, 700, false}, c{120, 60, 1010, 705, false};
    memory.note(a, 1000);
    memory.tick(1000 + WindowMemory::kSettleMs - 1);
    EXPECT_FALSE(fs::exists(file()));
    // Dragged on: each move starts the wait again, and only the last place is written.
    memory.note(b, 1200);
    memory.note(c, 1400);
    memory.tick(1400 + WindowMemory::kSettleMs - 1);
    EXPECT_EQ(writer_.submitted(), 0u);
    memory.tick(1400 + WindowMemory::kSettleMs);
    EXPECT_EQ(writer_.submitted(), 1u);
    EXPECT_EQ(read_file(file()), window_place_text(c));
    // The same place again is no new write; a switch to full screen is.
    memory.note(c, 3000);
    memory.tick(9000);
    memory.flush();
    EXPECT_EQ(writer_.submitted(), 1u);
    WindowPlace full = c;
    full.fullscreen = true;
    memory.note(full, 9100);
    memory.flush();
    EXPECT_EQ(writer_.submitted(), 2u);

    WindowMemory next(file(), &writer_);
    EXPECT_EQ(next.recall(), full);
    next.note(full, 0);
    next.flush();  // what the file holds already
    EXPECT_EQ(writer_.submitted(), 2u);
}

TEST_F(WindowMemoryTest, ADamagedOrAbsurdFileIsIgnoredWithALogLineAndReplaced) {
    const std::string too_large = window_place_text({1, 2, 960, 640, false}) + std::string(5000, '#');
    for (const std::string& text :
         {std::string("\x89PNG\r\n\x1a\n garbage"),
          std::string("[window]\nx=1\ny=2\nwidth=0\nheight=640\nfullscreen=0\n"),
          std::string("[window]\nx=1\ny=2\nwidth=100000\nheight=640\nfullscreen=0\n"), too_large}) {
        SCOPED_TRACE(text.substr(0, 40));
        write_file(file(), text);
        WindowMemory memory(file(), &writer_);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(memory.recall());
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("ignoring the window's remembered place in " + file().string()), std::string::npos) << log;
        const WindowPlace p{160, 80, 960, 640, false};
        memory.note(p, 0);
        memory.flush();
        EXPECT_EQ(read_file(file()), window_place_text(p));
    }
}

TEST_F(WindowMemoryTest, WhatIsNotAPlainFileIsLeftAlone) {
    // A folder where the file would be.
    fs::create_directory(file());
    {
        WindowMemory memory(file(), &writer_);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(memory.recall());
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("left as it is"), std::string::npos);
        memory.note({1, 2, 960, 640, false}, 0);
        memory.flush();
        EXPECT_TRUE(fs::is_directory(file()));
        EXPECT_EQ(writer_.submitted(), 0u);
    }
    fs::remove(file());
    // A link to nothing (a drive not mounted yet) stays a link to nothing.
    fs::create_symlink(dir_.path() / "gone" / "window.ini", file());
    {
        WindowMemory memory(file(), &writer_);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(memory.recall());
        ::testing::internal::GetCapturedStderr();
        memory.note({1, 2, 960, 640, false}, 0);
        memory.flush();
        EXPECT_TRUE(fs::is_symlink(file()));
        EXPECT_FALSE(fs::exists(dir_.path() / "gone"));
    }
}

TEST_F(WindowMemoryTest, ALinkIsFollowedAndStays) {
    const fs::path real = dir_.path() / "elsewhere.ini";
    const WindowPlace was{10, 20, 1200, 800, false}, now{30, 40, 1200, 800, true};
    write_file(real, window_place_text(was));
    fs::create_symlink(real, file());
    WindowMemory memory(file(), &writer_);
    EXPECT_EQ(memory.recall(), was);
    memory.note(now, 0);
    memory.flush();
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(read_file(real), window_place_text(now));
}

TEST_F(WindowMemoryTest, WithoutAWriterItIsOnlyRead) {
    const WindowPlace was{10, 20, 1200, 800, false};
    write_file(file(), window_place_text(was));
    WindowMemory memory(file(), nullptr);
    EXPECT_EQ(memory.recall(), was);
    memory.note({0, 0, 960, 640, true}, 0);
    memory.flush();
    EXPECT_EQ(read_file(file()), window_place_text(was));
    // And no file at all: nothing read, nothing written.
    WindowMemory none;
    EXPECT_FALSE(none.recall());
    none.note(was, 0);
    none.flush();
}

}  // namespace
}  // namespace ardessa::test
