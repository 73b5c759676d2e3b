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

TEST(DataDirOption, ThePerUserFolderIsNeverMadeWhenAnotherIsGiven) {
#ifdef _WIN32
    GTEST_SKIP() << "the per-user folder is the system's own (its AppData), which no variable moves";
#endif
    for (const char* args : {"--history", "--headless --script -"}) {
        SCOPED_TRACE(args);
        TempDir dir;
        const fs::path home = dir.path() / "xdg";
        std::vector<std::string> line = words(args);
        line.insert(line.end(), {"--data-dir", arg(dir.path() / "data")});
        const auto r = run({game_command(line), {"XDG_DATA_HOME=" + arg(home)}, {}, "frames 1\nquit\n"});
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
        if (std::string(c.what) == "a link to nothing") {
            if (!kSymbolicLinks) GTEST_SKIP() << "std::filesystem makes no symbolic links here";
            fs::create_symlink(dir.path() / "gone" / "h.jsonl", record);
        }
        const auto r = run({game_command({"--history", "--data-dir", arg(dir.path())})});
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
