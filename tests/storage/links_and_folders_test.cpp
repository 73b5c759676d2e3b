// Where the save file lives: a link is written through and kept, a link to
// nothing is never replaced, odd things in the temporary file's place do not
// stop a save, and the data folder belongs to one copy of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/save_setup.hpp"
#include "platform/storage/data_folder.hpp"
#include "platform/storage/ini_storage.hpp"
#include "support/faulty_file_system.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const SaveValue kGroup[] = {{"fakemoney", "credit", 495}, {"fakemoney", "wins", 1}};

TEST(SaveLinks, AWriteThroughALinkUpdatesItsTargetAndKeepsTheLink) {
    for (const int chain : {1, 2}) {
        SCOPED_TRACE(chain);
        TempDir dir;
        fs::create_directory(dir.path() / "drive");
        const fs::path target = dir.path() / "drive" / "save.ini";
        write_file(target, "[fakemoney]\ncredit=500\n");
        const fs::path link = dir.path() / "savedata.ini";
        if (chain == 1) {
            fs::create_symlink(target, link);
        } else {
            fs::create_symlink("drive/save.ini", dir.path() / "middle");
            fs::create_symlink("middle", link);
        }
        IniStorage s(link);
        ASSERT_TRUE(s.loaded());
        EXPECT_EQ(s.read("fakemoney", "credit"), 500);
        s.write_group(kGroup);
        EXPECT_TRUE(s.last_write_ok());
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(read_file(target), "[fakemoney]\ncredit=495\nwins=1\n");
        EXPECT_EQ(s.real_path(), target);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "drive"), fs::directory_iterator()), 1);
    }
}

TEST(SaveLinks, ALinkToNothingIsNeverReplacedAndThePlayerIsNotTakenForANewOne) {
    TempDir dir;
    const fs::path link = dir.path() / "savedata.ini";
    fs::create_symlink(dir.path() / "unmounted" / "save.ini", link);
    {
        IniStorage s(link);
        EXPECT_FALSE(s.loaded());
        s.write_group(kGroup);
        EXPECT_FALSE(s.last_write_ok());
        EXPECT_EQ(s.read("fakemoney", "credit"), 495);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), dir.path() / "unmounted" / "save.ini");
    EXPECT_FALSE(fs::exists(dir.path() / "unmounted"));

    // In the game: no grant and no welcome over a save that is out of reach.
    test::HarnessOptions o;
    fs::path game_dir;
    o.prepare = [&](const fs::path& d) {
        game_dir = d;
        fs::create_symlink(d / "unmounted" / "save.ini", d / "savedata.ini");
    };
    test::Harness h(o);
    h.touch("Play");
    ASSERT_TRUE(h.run_until_room("StatsRoom"));
    h.frames(2);
    EXPECT_EQ(h.state().credit, 0);
    EXPECT_EQ(h.find("MessageBox"), nullptr);
    h.storage().flush();
    EXPECT_TRUE(fs::is_symlink(game_dir / "savedata.ini"));
    EXPECT_FALSE(fs::exists(game_dir / "unmounted"));
}

TEST(SaveLinks, AnythingInTheTemporaryFilesPlaceDoesNotStopASave) {
    for (const char* what : {"folder", "file", "link"}) {
        SCOPED_TRACE(what);
        TempDir dir;
        const fs::path path = dir.path() / "savedata.ini";
        const fs::path old_tmp = dir.path() / "savedata.ini.tmp";
        if (std::string(what) == "folder") {
            fs::create_directory(old_tmp);
            write_file(old_tmp / "inside", "keep");
        }
        if (std::string(what) == "file") write_file(old_tmp, "[fakemoney]\ncredit=1\n");
        if (std::string(what) == "link") fs::create_symlink("/nowhere", old_tmp);
        for (int launch = 0; launch < 2; ++launch) {
            IniStorage s(path);
            s.write_group(kGroup);
            EXPECT_TRUE(s.last_write_ok());
        }
        EXPECT_EQ(IniStorage(path).read("fakemoney", "credit"), 495);
        if (std::string(what) == "folder") {
            EXPECT_EQ(read_file(old_tmp / "inside"), "keep");  // left alone
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(old_tmp)));  // an unfinished save of ours: removed
        }
    }
}

TEST(DataFolder, OneCopyHoldsItAndASecondIsToldSoUntilTheFirstLeaves) {
    TempDir top;
    const fs::path dir = top.path() / "a" / "b";
    {
        DataFolder first = DataFolder::open(dir);
        ASSERT_EQ(first.state(), DataFolder::State::Ours);
        EXPECT_TRUE(fs::is_directory(dir));
        DataFolder second = DataFolder::open(dir);
        EXPECT_EQ(second.state(), DataFolder::State::Taken);
        // A second copy's start-up touches nothing that the first is writing.
        write_file(dir / "savedata.ini.tmp-Ab12Cd", "a save under way");
        SaveSetup other(dir.string());
        EXPECT_TRUE(other.taken());
        EXPECT_TRUE(fs::exists(dir / "savedata.ini.tmp-Ab12Cd"));
    }
    EXPECT_EQ(DataFolder::open(dir).state(), DataFolder::State::Ours);
    EXPECT_TRUE(fs::exists(dir / DataFolder::kLockName));  // kept: removing it would let two copies in
    // Once ours, leftovers of unfinished saves go.
    SaveSetup setup(dir.string());
    EXPECT_FALSE(setup.taken());
    EXPECT_FALSE(fs::exists(dir / "savedata.ini.tmp-Ab12Cd"));
}

TEST(DataFolder, ALockFileThatCannotBeUsedIsKeptAndTheFolderStillSavesForOneCopy) {
    struct Case {
        const char* what;
        std::optional<test::FaultyFileSystem::Rule> rule;  // or an odd thing in the lock file's place
    } cases[] = {
        {"a folder", {}},
        {"a link to nothing", {}},
        {"an open failing once with an I/O error",
         test::FaultyFileSystem::Rule{.call = test::Call::Open, .error = EIO, .times = 1, .path = "ardessa.lock"}},
        {"an open failing for want of space",
         test::FaultyFileSystem::Rule{.call = test::Call::Open, .error = ENOSPC, .path = "ardessa.lock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path lock = dir.path() / DataFolder::kLockName;
        if (std::string(c.what) == "a folder") fs::create_directory(lock);
        if (std::string(c.what) == "a link to nothing") fs::create_symlink(dir.path() / "gone", lock);
        test::FaultyFileSystem files;
        if (c.rule) files.add(*c.rule);
        {
            SaveSetup first(dir.path().string(), SaveWriter::Mode::Inline, files);
            ASSERT_FALSE(first.taken());
            EXPECT_EQ(first.folder().state(), DataFolder::State::Ours);
            first.storage().write_group(kGroup);
            first.finish();
            EXPECT_EQ(read_file(dir.path() / "savedata.ini"), "[fakemoney]\ncredit=495\nwins=1\n");
            // Still one copy per folder, whatever the lock file is.
            SaveSetup second(dir.path().string());
            EXPECT_TRUE(second.taken());
        }
        if (std::string(c.what) == "a folder") {
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(lock)));
        }
        if (std::string(c.what) == "a link to nothing") {
            EXPECT_EQ(fs::read_symlink(lock), dir.path() / "gone");
        }
        EXPECT_FALSE(SaveSetup(dir.path().string()).taken());  // let go at exit
    }
}

TEST(DataFolder, AFolderThatCannotBeWrittenMeansPlayingFromMemoryAndWritingNothing) {
    struct Case {
        const char* name;
        test::FaultyFileSystem::Rule rule;
    } cases[] = {
        {"read-only", {.call = test::Call::Mkdir, .error = EROFS}},
        {"no permission", {.call = test::Call::Open, .error = EACCES}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir top;
        test::FaultyFileSystem files;
        files.add(c.rule);
        const DataFolder folder = DataFolder::open(top.path() / "home" / "data", files);
        EXPECT_EQ(folder.state(), DataFolder::State::Unavailable);
        EXPECT_FALSE(folder.cut_off());
    }
    // A folder behind a link to a drive that is not there: the save may be
    // waiting there, so nothing is granted over it.
    TempDir top;
    fs::create_symlink(top.path() / "unmounted", top.path() / "data");
    SaveSetup setup((top.path() / "data" / "Ardessa").string());
    EXPECT_FALSE(setup.taken());
    EXPECT_FALSE(setup.storage().loaded());
    EXPECT_FALSE(fs::exists(top.path() / "unmounted"));
    // No folder at all: memory only, and no file anywhere.
    SaveSetup none("");
    EXPECT_TRUE(none.storage().loaded());
    const SaveValue g[] = {{"fakemoney", "credit", 500}};
    none.storage().write_group(g);
    EXPECT_EQ(none.storage().read("fakemoney", "credit"), 500);
}

}  // namespace
}  // namespace ardessa
