// The writer thread: the frame never waits on the disk, texts handed over
// while a write runs are merged, nothing handed over is lost, and every
// fault of the file calls leaves the old file whole and the values in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/ini_storage.hpp"
#include "platform/storage/save_writer.hpp"
#include "play/play_fixture.hpp"
#include "support/faulty_file_system.hpp"

namespace ardessa {
namespace {

namespace fs = std::filesystem;
using test::Call;
using test::FaultyFileSystem;
using test::read_file;
using test::TempDir;
using test::write_file;

std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SaveWriter, TextsHandedOverWhileAWriteRunsAreMergedIntoOneWriteOfTheNewest) {
    TempDir dir;
    FaultyFileSystem files;
    files.add({.call = Call::Fsync, .hold = true, .times = 1});
    SaveWriter w(SaveWriter::Mode::Background, files);
    const auto id = w.add_file(dir.path() / "f.txt", 0644);
    w.submit(id, "one");
    // "one" is being written and waits on the disk.
    ASSERT_TRUE(files.wait_held()) << "no file call was held within 60 s";
    w.submit(id, "two");
    w.submit(id, "three");
    w.submit(id, "four");
    files.release();
    w.flush();
    EXPECT_EQ(read_file(dir.path() / "f.txt"), "four");
    EXPECT_EQ(w.submitted(), 4u);
    EXPECT_EQ(w.writes(), 2u);  // "one", then the newest of the rest
    EXPECT_TRUE(w.last_write_ok(id));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"f.txt"});
}

TEST(SaveWriter, FinishWritesWhatIsWaitingAndRetriesWhatFailed) {
    TempDir dir;
    {
        FaultyFileSystem files;
        files.add({.call = Call::Fsync, .hold = true, .times = 1});
        SaveWriter w(SaveWriter::Mode::Background, files);
        const auto id = w.add_file(dir.path() / "f.txt", 0644);
        w.submit(id, "first");
        ASSERT_TRUE(files.wait_held()) << "no file call was held within 60 s";
        w.submit(id, "last");
        std::thread letgo([&] { files.release(); });
        w.finish();  // returns only once "last" is on disk
        letgo.join();
        EXPECT_EQ(read_file(dir.path() / "f.txt"), "last");
    }
    {
        FaultyFileSystem files;
        files.add({.call = Call::Rename, .error = EIO, .times = 1});
        SaveWriter w(SaveWriter::Mode::Background, files);
        const auto id = w.add_file(dir.path() / "g.txt", 0644);
        w.submit(id, "kept");
        w.flush();
        EXPECT_FALSE(w.last_write_ok(id));
        EXPECT_FALSE(fs::exists(dir.path() / "g.txt"));
        w.finish();  // one more try on the way out
        EXPECT_TRUE(w.last_write_ok(id));
        EXPECT_EQ(read_file(dir.path() / "g.txt"), "kept");
    }
}

// A slow disk (a write that waits as long as the test likes) does not hold
// the frame that takes the stake or the one that settles.
TEST(SaveWriter, TheFrameGoesOnWhileTheDiskIsBusy) {
    FaultyFileSystem files;
    test::HarnessOptions o;
    o.files = &files;
    test::Table t(o);
    t.ready(1, {1, 2, 3});
    files.add({.call = Call::Fsync, .hold = true});  // every save waits from here
    t.tap("StartRoll");
    // The stake's save is under way on the disk.
    ASSERT_TRUE(files.wait_held()) << "no file call was held within 60 s";
    EXPECT_EQ(t.s().ispicking, 1);
    ASSERT_TRUE(t.until_settled());  // the whole draw and settlement ran meanwhile
    EXPECT_EQ(t.h.storage().read("fakemoney", "losses") + t.h.storage().read("fakemoney", "wins"), 1);
    files.release();
    EXPECT_EQ(t.h.stored("fakemoney", "credit"), t.s().credit);
    EXPECT_EQ(t.h.stored("fakemoney", "wins") + t.h.stored("fakemoney", "losses"), 1);
}

TEST(SaveFaults, AFailedSaveKeepsTheOldFileWholeAndTheNextOneCarriesEverything) {
    struct Case {
        const char* name;
        FaultyFileSystem::Rule rule;
        bool first_ok;  // the faulty save still reaches the disk
    } cases[] = {
        {"no space", {.call = Call::Write, .error = ENOSPC}, false},
        {"an I/O error on flush", {.call = Call::Fsync, .error = EIO}, false},
        {"an I/O error on close", {.call = Call::Close, .error = EIO}, false},
        {"short writes", {.call = Call::Write, .short_to = 1}, true},
        {"writes that take nothing", {.call = Call::Write, .empty = true}, false},
        {"a failing rename", {.call = Call::Rename, .error = EXDEV}, false},
        {"a failing folder flush", {.call = Call::FsyncFolder, .error = EIO}, false},
        {"no temporary file can be made", {.call = Call::Mkstemp, .error = EACCES}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir.path() / "savedata.ini";
        write_file(path, "[fakemoney]\ncredit=500\n");
        FaultyFileSystem files;
        SaveWriter w(SaveWriter::Mode::Inline, files);
        IniStorage s(path, w);
        files.add(c.rule);
        const SaveValue lost[] = {{"fakemoney", "credit", 495}, {"fakemoney", "wins", 1}};
        s.write_group(lost);
        EXPECT_EQ(s.last_write_ok(), c.first_ok);
        if (!c.first_ok && c.rule.call != Call::FsyncFolder) {
            EXPECT_EQ(read_file(path), "[fakemoney]\ncredit=500\n");
        }
        EXPECT_EQ(s.read("fakemoney", "credit"), 495);  // play goes on with the values in memory
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"savedata.ini"});  // no temporary file left

        files.clear();
        const SaveValue next[] = {{"prefs", "sound", 2}};
        s.write_group(next);
        EXPECT_TRUE(s.last_write_ok());
        IniStorage back(path);
        EXPECT_EQ(back.read("fakemoney", "credit"), 495);
        EXPECT_EQ(back.read("fakemoney", "wins"), 1);
        EXPECT_EQ(back.read("prefs", "sound"), 2);
    }
}

TEST(SaveFaults, AFolderThatDisappearsStopsNothingAndSavesLandOnceItIsBack) {
    TempDir top;
    const fs::path dir = top.path() / "data";
    fs::create_directory(dir);
    SaveWriter w(SaveWriter::Mode::Background);
    IniStorage s(dir / "savedata.ini", w);
    fs::remove_all(dir);
    const SaveValue group[] = {{"fakemoney", "credit", 500}};
    s.write_group(group);
    s.flush();
    EXPECT_FALSE(s.last_write_ok());
    EXPECT_EQ(s.read("fakemoney", "credit"), 500);
    fs::create_directory(dir);
    const SaveValue next[] = {{"fakemoney", "wins", 1}};
    s.write_group(next);
    s.flush();
    EXPECT_TRUE(s.last_write_ok());
    EXPECT_EQ(IniStorage(dir / "savedata.ini").read("fakemoney", "credit"), 500);
}

}  // namespace
}  // namespace ardessa
