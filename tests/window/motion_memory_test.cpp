// The window's wish for less motion is kept in a file of its own beside its
// place, never in the save.
#include "platform/sdl/motion_memory.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/harness.hpp"

namespace ardessa::test {
namespace {

TEST(MotionMemory, TheWishIsRememberedBesideTheWindowsPlaceNeverInTheSave) {
    TempDir dir;
    const auto file = dir.path() / MotionMemory::kFileName;
    SaveWriter writer(SaveWriter::Mode::Inline);
    EXPECT_FALSE(MotionMemory(file, &writer).reduced(std::nullopt)) << "reduced with no file";
    EXPECT_TRUE(MotionMemory(file, &writer).reduced(true));
    EXPECT_EQ(read_file(file), "[motion]\nreduced=1\n");
    EXPECT_TRUE(MotionMemory(file, &writer).reduced(std::nullopt)) << "not remembered";
    EXPECT_FALSE(MotionMemory(file, &writer).reduced(false));
    EXPECT_FALSE(MotionMemory(file, &writer).reduced(std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "savedata.ini"));
    // A file that says nothing sound is not a wish.
    for (const char* text : {"[motion]\nreduced=10\n", "[other]\nreduced=1\n", "reduced=1\n"}) {
        write_file(file, text);
        EXPECT_FALSE(MotionMemory(file, &writer).reduced(std::nullopt)) << text;
    }
    // A folder where the file should be is left alone, and the wish holds for this launch.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_TRUE(MotionMemory(file, &writer).reduced(true));
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

}  // namespace
}  // namespace ardessa::test
