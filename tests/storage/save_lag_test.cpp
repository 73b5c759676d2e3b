// The save follows the record of games, but never far: games handed over
// faster than the disk writes them (a slow disk, quick games) still bring
// the save on disk along after every record written, and a save that needs
// no record goes out before a record handed over after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/storage/save_writer.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

using namespace std::chrono_literals;

// The real calls; each rename waits for the test to let it through, one at
// a time, and the file and the number its text holds are noted in order.
class GatedFileSystem final : public ForwardingFileSystem {
public:
    struct Renamed {
        std::string file;
        int count;
    };

    int rename(const char* from, const char* to) override {
        std::ifstream in(from);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();  // Windows renames no file that is open without leave to delete it
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        // Bounded: a test that never lets it go fails rather than hangs.
        const bool passed = changed_.wait_for(lock, 20s, [&] { return open_ || passes_ > 0; });
        --waiting_;
        if (passes_ > 0) --passes_;
        if (!passed) timed_out_ = true;
        const int r = ForwardingFileSystem::rename(from, to);
        const auto eq = text.find('=');
        renamed_.push_back({std::filesystem::path(to).filename().string(),
                            eq == std::string::npos ? 0 : std::stoi(text.substr(eq + 1))});
        changed_.notify_all();
        return r;
    }

    // Lets one rename through once one waits, and waits until it is done;
    // false when none came within the bound.
    bool pass_one() {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, 20s, [&] { return waiting_ > 0; })) return false;
        const std::size_t done = renamed_.size();
        ++passes_;
        changed_.notify_all();
        return changed_.wait_for(lock, 20s, [&] { return renamed_.size() > done; });
    }
    // Waits until a rename waits; false when none came within the bound.
    bool wait_one() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 20s, [&] { return waiting_ > 0; });
    }
    // Every rename goes through from now on.
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::vector<Renamed> renamed() {
        std::lock_guard lock(mutex_);
        return renamed_;
    }
    bool timed_out() {
        std::lock_guard lock(mutex_);
        return timed_out_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Renamed> renamed_;
    int waiting_ = 0, passes_ = 0;
    bool open_ = false, timed_out_ = false;
};

struct Files {
    test::TempDir dir;
    GatedFileSystem fs;
    SaveWriter writer{SaveWriter::Mode::Background, fs};
    SaveWriter::FileId save = writer.add_file(dir.path() / "savedata.ini", 0644);
    SaveWriter::FileId history = writer.add_file(dir.path() / "history.jsonl", 0644);
    Files() { writer.follow(save, history); }
    ~Files() { fs.open(); }
};

// Three games settled during every write: the save on disk is never more
// than a few games behind the games handed over, nor behind the record.
TEST(SaveLag, RecordsFasterThanTheDiskNeverLeaveTheSaveFarBehind) {
    Files f;
    constexpr int kGames = 300, kGamesPerWrite = 3;
    int most_behind_handed = 0, most_behind_record = 0, record = 0, save = 0;
    std::size_t seen = 0;
    const auto take_renames = [&](int handed) {
        const auto renamed = f.fs.renamed();
        for (; seen < renamed.size(); ++seen) {
            (renamed[seen].file == "history.jsonl" ? record : save) = renamed[seen].count;
            most_behind_handed = std::max(most_behind_handed, handed - save);
            most_behind_record = std::max(most_behind_record, record - save);
        }
    };
    for (int game = 1; game <= kGames; ++game) {
        f.writer.submit(f.history, "games=" + std::to_string(game) + "\n");  // the settlement's record
        f.writer.submit(f.save, "wins=" + std::to_string(game) + "\n");      // then its save
        if (game % kGamesPerWrite != 0) continue;
        ASSERT_TRUE(f.fs.pass_one()) << "game " << game;
        take_renames(game);
    }
    f.fs.open();
    f.writer.flush();
    take_renames(kGames);
    EXPECT_FALSE(f.fs.timed_out());
    EXPECT_EQ(save, kGames);
    EXPECT_EQ(record, kGames);
    // A record write and a save write in turn, each while three more games
    // come; where in its span the writer takes each text is the thread's
    // affair, so the bound is a few writes' games, not an exact count.
    EXPECT_LE(most_behind_record, 4 * kGamesPerWrite);
    EXPECT_LE(most_behind_handed, 5 * kGamesPerWrite);
    RecordProperty("most_behind_record", most_behind_record);
    RecordProperty("most_behind_handed", most_behind_handed);
}

// A fresh install: the writer is busy (here with another file) while the
// first save and then a game's record and its save are handed over. The
// first save needs no record and goes out first, so a stop before the
// record's save still leaves the save that says the player has begun.
TEST(SaveLag, ASaveThatNeedsNoRecordGoesBeforeARecordHandedOverAfterIt) {
    Files f;
    const auto other = f.writer.add_file(f.dir.path() / "other.txt", 0644);
    f.writer.submit(other, "x=1\n");
    ASSERT_TRUE(f.fs.wait_one());
    f.writer.submit(f.save, "firstlaunch=1\n");  // the grant
    f.writer.submit(f.history, "games=1\n");     // the first game's record
    f.writer.submit(f.save, "wins=1\n");         // and its save
    f.fs.open();
    f.writer.flush();
    std::vector<std::string> order;
    for (const auto& r : f.fs.renamed()) order.push_back(r.file);
    EXPECT_EQ(order, (std::vector<std::string>{"other.txt", "savedata.ini", "history.jsonl", "savedata.ini"}));
    EXPECT_EQ(test::read_file(f.dir.path() / "savedata.ini"), "wins=1\n");
}

}  // namespace
}  // namespace ardessa
