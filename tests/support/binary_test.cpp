// The process runner itself: an argument reaches the program exactly as it
// was given, spaces, quotes, backslashes and letters beyond ASCII and all
// (on Windows it is quoted into one command line and read back by the
// game from the wide one); its environment, input and folder are the ones
// given.
#include "support/binary.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ardessa::test {
namespace {

TEST(ProcessRunner, AnArgumentReachesTheProgramAsItWasGiven) {
    for (const std::string& v :
         {std::string("plain"), std::string("two words"), std::string("a \"quoted\" one"),
          std::string("C:\\ends in a backslash\\"), std::string("back\\\\\"slashes"),
          std::string("J\xc3\xb6ns \xc3\x85gren/\xe3\x83\xa6\xe3\x83\xbc\xe3\x82\xb6\xe3\x83\xbc"),
          std::string("\t tab")}) {
        SCOPED_TRACE(v);
        // The game quotes a size it cannot read back in its message.
        const BinaryRun r = run({game_command({"--window", v})});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("--window needs a size such as 1200x640, not " + v + "\n"), std::string::npos) << r.err;
    }
}

TEST(ProcessRunner, TheInputAndTheFolderAreTheProgramsOwn) {
    TempDir dir;
    const BinaryRun r = run({game_command({"--headless", "--script", "-", "--data-dir", arg(dir.path() / "d")}),
                             {},
                             arg(dir.path()),
                             "frames 1\ndump\nquit\n"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines().size(), 1u) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "d" / "savedata.ini"));
}

TEST(ProcessRunner, TheEnvironmentGivenIsOverTheSuitesOwn) {
    const BinaryRun r = run({game_command({"--version"}), {"ARDESSA_RENDERER=sideways"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("ARDESSA_RENDERER=sideways is none of"), std::string::npos) << r.err;
    EXPECT_EQ(run({game_command({"--version"})}).err.find("sideways"), std::string::npos);
}

TEST(ProcessRunner, AProgramThatCannotBeStartedIsSaidSo) {
    TempDir dir;
    const BinaryRun r = run({{arg(dir.path() / "no-such-program")}});
    EXPECT_NE(r.status, 0);
}

}  // namespace
}  // namespace ardessa::test
