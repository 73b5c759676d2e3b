// A game is recorded, then saved: the record is the save's journal, so
// whatever waits, the writer must never put a save on disk ahead of the
// record it follows, or a kill between them leaves the save counting a game
// the record never holds (the next start can replay a record the save
// missed, never the other way round).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/storage/save_writer.hpp"
#include "support/harness.hpp"

namespace ardessa {
namespace {

// How long either side waits for the other before the test fails: a bound
// for a fault, far past what a loaded machine takes.
constexpr std::chrono::seconds kBound{60};

// The real calls; renames are noted in order, and the first waits until let go.
class NotingFileSystem final : public ForwardingFileSystem {
public:
    int rename(const char* from, const char* to) override {
        std::unique_lock lock(mutex_);
        renamed_.push_back(std::filesystem::path(to).filename().string());
        if (renamed_.size() == 1) {
            holding_ = true;
            changed_.notify_all();
            if (!changed_.wait_for(lock, kBound, [&] { return released_; }))
                ADD_FAILURE() << "the first rename was never let go within " << kBound.count() << " s";
        }
        return ForwardingFileSystem::rename(from, to);
    }

    // False if no rename came within the bound (later ones then pass).
    [[nodiscard]] bool wait_held() {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, kBound, [&] { return holding_; })) return true;
        released_ = true;
        return false;
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> renamed() {
        std::lock_guard lock(mutex_);
        return renamed_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> renamed_;
    bool holding_ = false, released_ = false;
};

// The save follows the record, as the game sets them up.
struct Files {
    test::TempDir dir;
    NotingFileSystem fs;
    SaveWriter writer{SaveWriter::Mode::Background, fs};
    SaveWriter::FileId save = writer.add_file(dir.path() / "savedata.ini", 0644);
    SaveWriter::FileId history = writer.add_file(dir.path() / "history.jsonl", 0644);
    Files() { writer.follow(save, history); }
};

TEST(WriterOrder, ASaveHandedOverAfterItsRecordWaitsForTheRecord) {
    Files f;
    f.writer.submit(f.save, "credit=490\n");  // START's stake, being written while the game ends
    ASSERT_TRUE(f.fs.wait_held()) << "no rename began within " << kBound.count() << " s";
    f.writer.submit(f.history, "game 1\n");             // the settlement's record
    f.writer.submit(f.save, "credit=510\nwins=1\n");  // then its save
    f.fs.release();
    f.writer.flush();
    EXPECT_EQ(f.fs.renamed(), (std::vector<std::string>{"savedata.ini", "history.jsonl", "savedata.ini"}));
    EXPECT_EQ(test::read_file(f.dir.path() / "savedata.ini"), "credit=510\nwins=1\n");
}

TEST(WriterOrder, ASaveWaitingForTheRecordOnItsWayGoesRightAfterItAheadOfTheNextRecord) {
    Files f;
    f.writer.submit(f.history, "game 1\n");  // game 1's record, being written
    ASSERT_TRUE(f.fs.wait_held()) << "no rename began within " << kBound.count() << " s";
    f.writer.submit(f.save, "wins=1\n");             // its save waits
    f.writer.submit(f.save, "wins=1\ncredit=490\n");  // START of game 2: merged
    f.writer.submit(f.history, "game 1\ngame 2\n");   // game 2's record
    f.writer.submit(f.save, "wins=2\ncredit=490\n");  // game 2's save waits for it
    f.fs.release();
    f.writer.flush();
    EXPECT_EQ(f.fs.renamed(),
              (std::vector<std::string>{"history.jsonl", "savedata.ini", "history.jsonl", "savedata.ini"}));
    EXPECT_EQ(test::read_file(f.dir.path() / "savedata.ini"), "wins=2\ncredit=490\n");
}

TEST(WriterOrder, RecordsAreNeverStarvedBySavesHandedOverAllTheTime) {
    Files f;
    f.writer.submit(f.save, "credit=1\n");
    ASSERT_TRUE(f.fs.wait_held()) << "no rename began within " << kBound.count() << " s";
    f.writer.submit(f.history, "game 1\n");
    for (int i = 2; i < 50; ++i) f.writer.submit(f.save, "credit=" + std::to_string(i) + "\n");
    f.fs.release();
    f.writer.flush();
    EXPECT_EQ(f.fs.renamed(), (std::vector<std::string>{"savedata.ini", "history.jsonl", "savedata.ini"}));
}

}  // namespace
}  // namespace ardessa
