// The command line's data folder and history: --data-dir leaves the
// per-user folder alone, and --history tells a record it cannot read from an
// empty one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/binary.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

std::string game() { return std::string(ARDESSA_BINARY); }

TEST(DataDirOption, ThePerUserFolderIsNeverMadeWhenAnotherIsGiven) {
    for (const char* args : {"--history", "--headless --script -"}) {
        SCOPED_TRACE(args);
        TempDir dir;
        const fs::path home = dir.path() / "xdg";
        const auto r = run_command("printf 'frames 1\\nquit\\n' | XDG_DATA_HOME='" + home.string() + "' " + game() +
                                   " " + args + " --data-dir '" + (dir.path() / "data").string() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(fs::exists(home)) << "the per-user folder was made";
    }
}

TEST(HistoryOption, ARecordThatCannotBeReadFailsAndAnAbsentOneIsEmpty) {
    struct Case {
        const char* what;
        bool fails;
    } cases[] = {{"absent", false}, {"a folder", true}, {"a link to nothing", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path record = dir.path() / "history.jsonl";
        if (std::string(c.what) == "a folder") fs::create_directory(record);
        if (std::string(c.what) == "a link to nothing") fs::create_symlink(dir.path() / "gone" / "h.jsonl", record);
        const auto r = run_command(game() + " --history --data-dir '" + dir.path().string() + "'");
        EXPECT_EQ(r.out, "");
        if (c.fails) {
            EXPECT_NE(r.status, 0);
            EXPECT_NE(r.err.find("history.jsonl cannot be read"), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
        }
    }
}

}  // namespace
}  // namespace ardessa::test
